/*
 * Checks a wall clock that is driven by simulated time, and the parser that gives it its starting
 * moment. The text is read as local time, and the clock is compared in local form again, so the
 * results do not depend on the machine's time zone.
 */
#include "engine/time/wall_clock.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/time/local_date_time.h"

namespace {

using engine::instant_from_iso_local_text;
using engine::local_date_time_text;
using engine::SimulatedWallClock;

// A fatal check cannot be used in a function that returns a value. A text that does not parse
// therefore fails the test here and falls back to the epoch, without reading an empty optional.
SimulatedWallClock clock_at(const char* iso) {
  const std::optional<engine::WallClock::TimePoint> start = instant_from_iso_local_text(iso);
  EXPECT_TRUE(start) << iso;
  return SimulatedWallClock(start.value_or(engine::WallClock::TimePoint{}));
}

TEST(SimulatedWallClockTest, StartsAtItsLocalTimeAndMovesWithSimulatedTimeOnly) {
  SimulatedWallClock clock = clock_at("2026-12-24T23:59:30");
  EXPECT_EQ(local_date_time_text(clock), "2026-12-24 23:59:30");
  const auto before = clock.now();
  EXPECT_EQ(clock.now(), before) << "no simulated time passed, so no time passed";
  // The elapsed time counts from the start, not from the last call: 29.5 and then 30.0 make 30 s
  // in total, which is the 30000 ms checked below. The half second is cut off in the text, not
  // rounded up.
  clock.set_elapsed(29.5);
  EXPECT_EQ(local_date_time_text(clock), "2026-12-24 23:59:59");
  clock.set_elapsed(30.0);
  EXPECT_EQ(local_date_time_text(clock), "2026-12-25 00:00:00") << "the new day begins at midnight";
  EXPECT_EQ(clock.local_tm().tm_mday, 25);
  EXPECT_EQ(clock.unix_millis() -
                std::chrono::duration_cast<std::chrono::milliseconds>(before.time_since_epoch()).count(),
            30000);
}

TEST(SimulatedWallClockTest, ReadsTheIsoFormOfLocalTimeOnly) {
  for (const char* good : {"2026-12-24T23:59:30", "2024-02-29T00:00:00", "1999-01-01T12:34:56"})
    EXPECT_TRUE(instant_from_iso_local_text(good)) << good;
  // Besides missing parts and values out of range, the list has a sign and a space in place of a
  // digit, which lenient number parsing would let through.
  for (const char* bad :
       {"", "2026-12-24", "2026-12-24 23:59:30", "2026-12-24T23:59", "2026-12-24T23:59:30Z",
        "2026-13-01T00:00:00", "2026-02-30T00:00:00", "2026-12-24T24:00:00", "2026-12-24T23:60:00",
        "2026-12-24T23:59:60", "2026-+2-24T23:59:30", "2026-12-24T 3:59:30", "tomorrow"})
    EXPECT_FALSE(instant_from_iso_local_text(bad)) << bad;
}

}  // namespace
