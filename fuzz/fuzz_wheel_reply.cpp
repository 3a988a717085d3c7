// A lucky-wheel reply body as the reply pump reads it: a notice, or one of the five reply records.
// Reading may refuse the text, but never crashes; a text that is a notice is never a record.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

#include "framework/net/message_wire.h"
#include "phonewheel/net/phone_wheel_net_work_manager.h"
#include "phonewheel/net/phone_wheel_utils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using PhoneWheel::Net::PhoneWheelNetWorkManager;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const bool notice = framework::net::IsNotice(text, PhoneWheelNetWorkManager::RESPONSE_TIP);
  for (const char* type : {"PhoneWheelGCData_Draw_Info_List", "PhoneWheelGCData_Draw_Trigger",
                           "PhoneWheelGCData_Draw_Sign", "PhoneWheelGCData_Task_Receive",
                           "PhoneWheelGCData_Draw_Update_Task"}) {
    try {
      if (!PhoneWheel::Utils::PhoneWheelUtils::GetClassByName(type)(text) || notice) std::abort();
    } catch (const std::exception&) {
    }
  }
  return 0;
}
