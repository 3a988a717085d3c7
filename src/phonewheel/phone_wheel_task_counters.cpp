// The task counters of PhoneWheelManager and their day rule.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

#include "engine/prefs/prefs.h"
#include "engine/time/local_date_time.h"
#include "engine/time/wall_clock.h"
#include "phonewheel/phone_wheel_manager.h"

namespace PhoneWheel {

namespace {

// One day in seconds; initKind rounds a time down to a multiple of it to get that day's midnight.
constexpr double kDay = 86400.0;

/// Restores `count` from `countKey` when the time under `timeKey` falls on today, else clears both.
void initKind(const char* timeKey, const char* countKey, std::string& time, int& count) {
  engine::Prefs& prefs = engine::Prefs::current();
  const engine::WallClock& clock = *engine::WallClock::current();
  // With no time stored, the default is the present moment, so the day test below passes and the
  // count is read with its own default of 0. Nothing is written to `timeKey` here; countOne does
  // that.
  time = prefs.get_string(timeKey, engine::local_date_time_text(clock));
  const std::optional<double> then = engine::local_seconds_from_text(time);
  // A time of 216000 s is day 2.5, so its midnight is 172800. At 259199 the difference is 86399
  // and the count stands; at 259200 it is a full day and the count starts again.
  const double midnight = then ? std::floor(*then / kDay) * kDay : -kDay;  // unreadable: a past day
  if (engine::local_seconds_now(clock) - midnight < kDay) {
    count = prefs.get_int(countKey, 0);
  } else {
    count = 0;
    prefs.set_int(countKey, 0);
  }
}

// Adds one completion and stores count and time at once, so that a restart finds them. The time
// becomes that of the latest completion, which is the one initKind later compares with today.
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

// The keys must match those in ADTask, RedTask and StoreTaskCount, or a restart would restore
// something other than what was counted.
void PhoneWheelManager::InitTaskTime() {
  initKind("AdTaskTime", "AdTaskCount", AdTaskTime, AdTaskCount);
  initKind("RedTaskTime", "RedTaskCount", RedTaskTime, RedTaskCount);
}

void PhoneWheelManager::AdTaskCountRest() { StoreTaskCount(1, 0); }

void PhoneWheelManager::RedTaskCountRest() { StoreTaskCount(2, 0); }

void PhoneWheelManager::update() {
  if (!isInit) return;
  FlushTask(1);
  FlushTask(2);
}

// `taskId` must be 1 or 2, as it picks the element of `reports_`. The count goes out through the
// window and is lowered once TaskReportConfirmed hears of it, not on sending.
void PhoneWheelManager::FlushTask(int taskId) {
  const int count = taskId == 1 ? AdTaskCount : RedTaskCount;
  WheelWindow* window = PhoneWheelWindow.get();
  Report& report = reports_[static_cast<std::size_t>(taskId - 1)];
  const double now = scene().clock().time();
  // An unconfirmed report blocks the next until kReportWait has passed. After that the count of
  // that moment is sent afresh and replaces the pending record.
  if (count <= 0 || !window || (report.pending && now - report.at < kReportWait)) return;
  switch (window->DrawUpdateTask(taskId, count)) {
    case WheelWindow::TaskReport::Sent:
      // Keeps the count that was sent, since more completions may arrive before the confirmation.
      report = {true, count, now};
      break;
    // A task no longer in progress gains nothing from its completions.
    case WheelWindow::TaskReport::NotInProgress:
      StoreTaskCount(taskId, 0);
      break;
    // Kept for a later report: a later start-up state may list the task.
    case WheelWindow::TaskReport::NotSent:
      break;
  }
}

// Takes off what the report carried rather than clearing the count: with 3 sent and 5 counted by
// now, 2 remain for the next report.
void PhoneWheelManager::TaskReportConfirmed(int taskId) {
  if (taskId != 1 && taskId != 2) return;
  Report& report = reports_[static_cast<std::size_t>(taskId - 1)];
  if (!report.pending) return;
  const int count = taskId == 1 ? AdTaskCount : RedTaskCount;
  // The count may have been reset while the report was under way; 0 less 3 sent must stay 0.
  StoreTaskCount(taskId, std::max(0, count - report.sent));
  // With the record cleared, the next update can report the remainder without waiting.
  report = {};
}

// Sets the member and its stored copy together so that they cannot drift apart. An id other than 1
// means the red task.
void PhoneWheelManager::StoreTaskCount(int taskId, int count) {
  (taskId == 1 ? AdTaskCount : RedTaskCount) = count;
  engine::Prefs::current().set_int(taskId == 1 ? "AdTaskCount" : "RedTaskCount", count);
}

}  // namespace PhoneWheel
