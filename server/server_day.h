#pragma once
// The server's days: a day begins at midnight in the operator's time zone, given as minutes east
// of UTC (China is 480), so that daily caps and resets turn over when the players' day does.

#include <cstdint>

namespace server {

/// The day that `now_ms` (milliseconds since 1970 UTC) falls in; day 0 began at 1970-01-01 00:00 there.
[[nodiscard]] std::int64_t day_number(std::int64_t now_ms, std::int32_t utc_offset_minutes);
/// When `day` begins, in milliseconds since 1970 UTC.
[[nodiscard]] std::int64_t day_start_ms(std::int64_t day, std::int32_t utc_offset_minutes);

}  // namespace server
