/*
 * Does the calendar and span arithmetic on UTC milliseconds. The current time comes from the
 * engine's wall clock through CurrentTimeMillis, so replacing that clock moves every "today" here
 * with it. Days are cut with floor, which also puts times before 1970 on the right date.
 */
#include <fmt/format.h>

#include <algorithm>

#include "engine/time/wall_clock.h"
#include "framework/utils/game_utils.h"

namespace KavoGames::Utils {

namespace {

using std::chrono::days;
using std::chrono::floor;
using std::chrono::milliseconds;

GameUtils::MillisTime now() { return GameUtils::ConvertTimeMillis(GameUtils::CurrentTimeMillis()); }

}  // namespace

std::int64_t GameUtils::CurrentTimeMillis() { return engine::WallClock::current()->unix_millis(); }

GameUtils::MillisTime GameUtils::ConvertTimeMillis(std::int64_t timeInMillis) {
  return Jan1st1970 + milliseconds(timeInMillis);
}

bool GameUtils::isSameDay(std::int64_t timeInMillis) {
  return timeInMillis != 0 && floor<days>(ConvertTimeMillis(timeInMillis)) == floor<days>(now());
}

std::int64_t GameUtils::getTodayZeroTime(std::int64_t timeInMillis) {
  // Zero means "now" here, whereas isSameDay treats it as no time at all. For example, 90000000 is
  // 01:00 on 1970-01-02 and gives 86400000.
  const MillisTime at = timeInMillis == 0 ? now() : ConvertTimeMillis(timeInMillis);
  return std::chrono::duration_cast<milliseconds>(floor<days>(at).time_since_epoch()).count();
}

int GameUtils::GetTimeIntervalDays(MillisTime old, MillisTime now) {
  // Both times are cut to their dates before subtracting, so 23:59 to 00:01 the next day counts as
  // 1.
  return static_cast<int>((floor<days>(now) - floor<days>(old)).count());
}

std::string GameUtils::formatLeftTime(std::int64_t leftTime) {
  const std::int64_t span = std::max<std::int64_t>(leftTime, 0);
  // Each remainder drops the larger unit: 3725999 leaves 125999 after 1 hour, then 5999 after 2
  // minutes, which gives 5 seconds with the rest cut off.
  const std::int64_t hours = span / HOUR_IN_MILLIS;
  const std::int64_t minutes = span % HOUR_IN_MILLIS / MINUTE_IN_MILLIS;
  const std::int64_t seconds = span % MINUTE_IN_MILLIS / 1000;
  return fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
}

}  // namespace KavoGames::Utils
