#pragma once
// The wheel's reply record types by name.

#include <string_view>

#include "framework/net/reply_readers.h"
#include "phonewheel/message/gc_records.h"

namespace PhoneWheel::Utils {

class PhoneWheelUtils {
 public:
  /// The reader of the reply record named `typeName`, fully ("PhoneWheel.Net.PhoneWheelGCData_Draw_Sign")
  /// or simply ("PhoneWheelGCData_Draw_Sign"); null when no record has that name (the exchange's reply).
  [[nodiscard]] static framework::net::ReplyReader<PhoneWheel::Net::PhoneWheelGCData> GetClassByName(
      std::string_view typeName);
};

}  // namespace PhoneWheel::Utils
