/*
 * Turns a cash-record reply into the record the client keeps, refusing it when the creation time
 * does not parse.
 */
#include "redpacket/cash_record.h"

#include <algorithm>
#include <charconv>
#include <chrono>

#include "redpacket/red_packet_texts.h"

namespace kavo {
namespace {

// 9999-12-31 23:59:59.999 UTC: the last moment a date text can show.
constexpr std::int64_t kLastMillis = 253402300799999;
constexpr std::int64_t kUtc8Millis = 8LL * 3600 * 1000;
constexpr std::size_t kOrderPrefix = 8;

std::optional<std::int64_t> millisOf(const std::string& text) {
  std::int64_t millis = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, millis);
  // The whole text must be digits: from_chars stops at the first other character, so "12ab" leaves
  // at short of end, and a leading space or plus sign fails at once.
  if (text.empty() || error != std::errc() || at != end || millis < 0 || millis > kLastMillis)
    return std::nullopt;
  return millis;
}

}  // namespace

std::string OrderNumber(const std::string& uuid, std::int32_t playerId) {
  // For example, "0123456789ab" and player 42 give "0123456742".
  return uuid.substr(0, std::min(uuid.size(), kOrderPrefix)) + std::to_string(playerId);
}

std::optional<CashRecord> MakeCashRecord(const GCCashRecord& reply, std::int32_t playerId, bool chinese,
                                         std::string& why) {
  const std::optional<std::int64_t> millis = millisOf(reply.createTime);
  if (!millis) {
    why = "createTime \"" + reply.createTime + "\" is not a count of milliseconds from 1970 to 9999";
    return std::nullopt;
  }
  // Adding 8 hours to the UTC time makes the formatted text show UTC+8: 0 reads as 08:00 on 1
  // January 1970.
  const std::chrono::sys_time<std::chrono::milliseconds> at{std::chrono::milliseconds(*millis + kUtc8Millis)};
  return CashRecord{OrderNumber(reply.uuid, playerId), GeneralDateTimeText(at, chinese), reply.cashNum};
}

}  // namespace kavo
