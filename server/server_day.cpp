#include "server/server_day.h"

namespace server {
namespace {

constexpr std::int64_t kDayMs = 24LL * 3600 * 1000;

constexpr std::int64_t offset_ms(std::int32_t utc_offset_minutes) { return utc_offset_minutes * 60LL * 1000; }

}  // namespace

// Rounded down, so that times before 1970 (a clock moved far back) still fall in their own day.
std::int64_t day_number(std::int64_t now_ms, std::int32_t utc_offset_minutes) {
  const std::int64_t local = now_ms + offset_ms(utc_offset_minutes);
  return local / kDayMs - (local % kDayMs < 0 ? 1 : 0);
}

std::int64_t day_start_ms(std::int64_t day, std::int32_t utc_offset_minutes) {
  return day * kDayMs - offset_ms(utc_offset_minutes);
}

}  // namespace server
