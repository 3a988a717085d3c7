#pragma once
// The client's copy of the player's last withdrawal, made from a cash-record reply that is whole.

#include <cstdint>
#include <optional>
#include <string>

#include "redpacket/message/gc_records.h"

namespace kavo {

struct CashRecord {
  /// The order number: the first 8 characters of the order uuid (all of a shorter one) and the player id.
  std::string cashID;
  /// When it was made, in UTC+8, as the general date-and-time text of the language.
  std::string cashDate;
  std::int32_t cashNum = 0;
};

/// The order number of `uuid` for `playerId`.
[[nodiscard]] std::string OrderNumber(const std::string& uuid, std::int32_t playerId);
/// The record of `reply`; nullopt (with the reason in `why`) when its createTime is not a decimal
/// count of milliseconds from 1970 to the year 9999.
[[nodiscard]] std::optional<CashRecord> MakeCashRecord(const GCCashRecord& reply, std::int32_t playerId,
                                                       bool chinese, std::string& why);

}  // namespace kavo
