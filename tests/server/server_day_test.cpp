/*
 * Checks that day_number and day_start_ms agree on where a local day begins, for zones on both
 * sides of UTC and for times before 1970.
 */
#include "server/server_day.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int64_t kDayMs = 24LL * 3600 * 1000;
constexpr std::int64_t kHourMs = 3600LL * 1000;

TEST(ServerDayTest, ADayBeginsAtMidnightInItsZone) {
  struct Case {
    std::int64_t now_ms;
    std::int32_t offset_minutes;
    std::int64_t day;
  };
  // At offset 480, 16 hours UTC is 24 hours local, so day 1 begins.
  const Case cases[] = {
      {0, 0, 0},
      {kDayMs - 1, 0, 0},
      {kDayMs, 0, 1},
      {16 * kHourMs - 1, 480, 0},  // 23:59:59.999 in China
      {16 * kHourMs, 480, 1},
      {5 * kHourMs - 1, -300, -1},  // before midnight in New York
      {5 * kHourMs, -300, 0},
      {-1, 0, -1},
      {-kDayMs, 0, -1},
      {-kDayMs - 1, 0, -2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(server::day_number(c.now_ms, c.offset_minutes), c.day)
        << c.now_ms << " at " << c.offset_minutes;
    // Together these bounds place the time in a half-open day, so -1 ms belongs to day -1, not 0.
    EXPECT_LE(server::day_start_ms(c.day, c.offset_minutes), c.now_ms);
    EXPECT_GT(server::day_start_ms(c.day + 1, c.offset_minutes), c.now_ms);
  }
}

}  // namespace
