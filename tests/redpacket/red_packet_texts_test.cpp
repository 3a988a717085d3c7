/*
 * Pins down how amounts and dates are written in the red packet windows, down to rounding, NaN and
 * the midnight hour.
 */
#include "redpacket/red_packet_texts.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(RedPacketTexts, FloatsShowTheirShortestFormOrTwoDecimals) {
  struct Case {
    float value;
    const char* shortest;
    const char* two;
  };
  // 0.125 is exact in binary, so it is a true tie and rounds to the even digit, 0.12. NaN is shown
  // as zero.
  for (const Case& c : {Case{0.3f, "0.3", "0.30"}, Case{12.5f, "12.5", "12.50"},
                        Case{100.0f, "100", "100.00"}, Case{0.0f, "0", "0.00"}, Case{0.125f, "0.125", "0.12"},
                        Case{std::numeric_limits<float>::quiet_NaN(), "0", "0.00"}}) {
    EXPECT_EQ(kavo::FloatText(c.value), c.shortest);
    EXPECT_EQ(kavo::TwoDecimals(c.value), c.two);
  }
}

TEST(RedPacketTexts, TheDateHasTheGeneralFormOfTheLanguage) {
  using namespace std::chrono;
  const sys_time<milliseconds> at = sys_days{2026y / 12 / 25} + hours(15) + minutes(4) + seconds(9);
  EXPECT_EQ(kavo::GeneralDateTimeText(at, true), "2026/12/25 15:04:09");
  EXPECT_EQ(kavo::GeneralDateTimeText(at, false), "12/25/2026 3:04:09 PM");
  // Midnight is hour 12 on the 12-hour clock, not 0.
  EXPECT_EQ(kavo::GeneralDateTimeText(sys_days{2026y / 1 / 2}, false), "1/2/2026 12:00:00 AM");
}

}  // namespace
