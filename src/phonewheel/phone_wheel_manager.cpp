#include "phonewheel/phone_wheel_manager.h"

#include <cmath>
#include <optional>
#include <utility>

#include "engine/prefs/prefs.h"
#include "engine/time/local_date_time.h"
#include "engine/time/wall_clock.h"

namespace PhoneWheel {

namespace {

constexpr double kDay = 86400.0;

/// Restores `count` from `countKey` when the time under `timeKey` falls on today, else clears both.
void initKind(const char* timeKey, const char* countKey, std::string& time, int& count) {
  engine::Prefs& prefs = engine::Prefs::current();
  const engine::WallClock& clock = *engine::WallClock::current();
  time = prefs.get_string(timeKey, engine::local_date_time_text(clock));
  const std::optional<double> then = engine::local_seconds_from_text(time);
  const double midnight = then ? std::floor(*then / kDay) * kDay : -kDay;  // unreadable: a past day
  if (engine::local_seconds_now(clock) - midnight < kDay) {
    count = prefs.get_int(countKey, 0);
  } else {
    count = 0;
    prefs.set_int(countKey, 0);
  }
}

void countOne(const char* timeKey, const char* countKey, std::string& time, int& count) {
  engine::Prefs& prefs = engine::Prefs::current();
  ++count;
  prefs.set_int(countKey, count);
  time = engine::local_date_time_text(*engine::WallClock::current());
  prefs.set_string(timeKey, time);
}

}  // namespace

void PhoneWheelManager::ADTask() { countOne("AdTaskTime", "AdTaskCount", AdTaskTime, AdTaskCount); }

void PhoneWheelManager::RedTask() { countOne("RedTaskTime", "RedTaskCount", RedTaskTime, RedTaskCount); }

void PhoneWheelManager::InitTaskTime() {
  initKind("AdTaskTime", "AdTaskCount", AdTaskTime, AdTaskCount);
  initKind("RedTaskTime", "RedTaskCount", RedTaskTime, RedTaskCount);
}

void PhoneWheelManager::AdTaskCountRest() {
  AdTaskCount = 0;
  engine::Prefs::current().set_int("AdTaskCount", 0);
}

void PhoneWheelManager::RedTaskCountRest() {
  RedTaskCount = 0;
  engine::Prefs::current().set_int("RedTaskCount", 0);
}

void PhoneWheelManager::awake() {
  Instance = this;
  InitTaskTime();
}

void PhoneWheelManager::Init(std::int64_t id, std::string _url) {
  userID = id;
  url = std::move(_url);
}

}  // namespace PhoneWheel
