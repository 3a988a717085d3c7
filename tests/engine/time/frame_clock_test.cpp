/*
 * Checks the frame clock, which turns frame lengths into game time, real time and fixed steps, and
 * the replaceable wall clock. A frame is begun first, and then the fixed steps due in it are
 * drained until none is left.
 */
#include "engine/time/frame_clock.h"

#include <gtest/gtest.h>

#include "engine/time/wall_clock.h"

namespace {

// Asking for a step also consumes it, so a second call in the same frame would return 0.
int steps_in_frame(engine::FrameClock& clock) {
  int steps = 0;
  while (clock.next_fixed_step()) ++steps;
  return steps;
}

TEST(FrameClockTest, FixedStepsKeepPaceWithGameTime) {
  struct Case {
    double dt;
    int frames;
    int steps;
  };
  // The first frame stands at time 0, so 61 frames of 1/60 s span exactly one second. That second
  // holds 50 steps of 0.02 s, whether a frame brings five steps, one or sometimes none.
  for (const Case c : {Case{1.0 / 60.0, 61, 50}, Case{1.0 / 50.0, 51, 50}, Case{0.1, 11, 50}}) {
    engine::FrameClock clock;
    int steps = 0;
    for (int i = 0; i < c.frames; ++i) {
      clock.begin_frame(c.dt, c.dt);
      steps += steps_in_frame(clock);
    }
    EXPECT_NEAR(clock.time(), 1.0, 1e-9) << c.dt;
    EXPECT_EQ(steps, c.steps) << c.dt;
  }
}

TEST(FrameClockTest, FirstFrameStartsAtZeroAndCounts) {
  engine::FrameClock clock;
  clock.begin_frame(0.5, 0.5);
  EXPECT_EQ(clock.frame_count(), 1);
  EXPECT_EQ(clock.time(), 0.0);
  // The scale applies from the next frame on: 0.5 s of real time becomes 1.0 s of game time, while
  // the unscaled values stay at 0.5.
  clock.set_time_scale(2.0);
  clock.begin_frame(0.5, 0.5);
  EXPECT_DOUBLE_EQ(clock.time(), 1.0);
  EXPECT_DOUBLE_EQ(clock.realtime(), 0.5);
  EXPECT_FLOAT_EQ(clock.delta(), 1.0f);
  EXPECT_FLOAT_EQ(clock.unscaled_delta(), 0.5f);
}

TEST(WallClockTest, InstalledClockIsReadUntilRemoved) {
  using namespace std::chrono;
  const auto at = system_clock::time_point(seconds(1'700'000'000));  // 2023-11-14 22:13:20 UTC
  // With an offset of eight hours, 22:13 UTC is 06:13 local time on the following day, the 15th.
  auto fixed = std::make_shared<engine::FixedWallClock>(at, 8 * 3600);
  engine::WallClock::install(fixed);
  EXPECT_EQ(engine::WallClock::current()->unix_millis(), 1'700'000'000'000);
  EXPECT_EQ(engine::WallClock::current()->utc_tm().tm_hour, 22);
  EXPECT_EQ(engine::WallClock::current()->local_tm().tm_hour, 6);
  EXPECT_EQ(engine::WallClock::current()->local_tm().tm_mday, 15);
  // The test and WallClock share one object, so advancing it here shows through current().
  fixed->advance(minutes(3));
  EXPECT_EQ(engine::WallClock::current()->unix_millis(), 1'700'000'180'000);
  // The installed clock is process-wide, so it has to be removed before other tests read the time.
  engine::WallClock::install(nullptr);
  EXPECT_GT(engine::WallClock::current()->unix_millis(), 1'700'000'180'000);
}

}  // namespace
