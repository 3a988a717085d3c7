/*
 * Supplies the current time and the offset to local time through one shared, replaceable clock.
 * The base class derives milliseconds and broken-down times from the two virtual calls, now and
 * utc_offset_seconds. A mutex guards the installed pointer, not the clock object itself.
 */
#include "engine/time/wall_clock.h"

#include <cmath>
#include <ctime>
#include <mutex>

namespace engine {
namespace {

std::mutex clock_mutex;
// Callers must hold clock_mutex. The system clock is created on first use.
std::shared_ptr<WallClock>& installed() {
  static std::shared_ptr<WallClock> clock = std::make_shared<SystemWallClock>();
  return clock;
}

std::tm broken_down_utc(std::int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm out{};
  gmtime_r(&t, &out);
  return out;
}

std::int64_t seconds_of(WallClock::TimePoint at) {
  return std::chrono::duration_cast<std::chrono::seconds>(at.time_since_epoch()).count();
}

}  // namespace

std::int64_t WallClock::unix_millis() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(now().time_since_epoch()).count();
}

std::tm WallClock::local_tm() const {
  // One reading serves both the time and its offset: 12:00 UTC with offset 28800 gives 20:00.
  const TimePoint at = now();
  return broken_down_utc(seconds_of(at) + utc_offset_seconds(at));
}

std::tm WallClock::utc_tm() const { return broken_down_utc(seconds_of(now())); }

// The caller shares ownership, so its clock outlives a later install.
std::shared_ptr<WallClock> WallClock::current() {
  std::lock_guard lock(clock_mutex);
  return installed();
}

void WallClock::install(std::shared_ptr<WallClock> clock) {
  std::lock_guard lock(clock_mutex);
  installed() = clock ? std::move(clock) : std::make_shared<SystemWallClock>();
}

std::int64_t SystemWallClock::utc_offset_seconds(TimePoint at) const {
  const std::time_t t = std::chrono::system_clock::to_time_t(at);
  std::tm local{};
  localtime_r(&t, &local);
  // Includes daylight saving time if it applies at that instant.
  return local.tm_gmtoff;
}

WallClock::TimePoint SimulatedWallClock::now() const {
  const std::chrono::microseconds elapsed{elapsed_us_.load(std::memory_order_relaxed)};
  return start_ + std::chrono::duration_cast<TimePoint::duration>(elapsed);
}

void SimulatedWallClock::set_elapsed(double seconds) noexcept {
  // Whole microseconds fit one atomic integer: 1.5 seconds is stored as 1500000.
  elapsed_us_.store(std::llround(seconds * 1e6), std::memory_order_relaxed);
}

}  // namespace engine
