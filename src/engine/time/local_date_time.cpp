#include "engine/time/local_date_time.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>

namespace engine {

std::string local_date_time_text(const WallClock& clock) {
  const std::tm t = clock.local_tm();
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                     t.tm_hour, t.tm_min, t.tm_sec);
}

std::optional<double> local_seconds_from_text(std::string_view text) {
  const std::string copy(text);
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  char end = '\0';
  if (std::sscanf(copy.c_str(), "%d-%d-%d %d:%d:%d%c", &year, &month, &day, &hour, &minute, &second, &end) !=
      6)
    return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year{year},
                                         std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
  if (!date.ok() || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 60)
    return std::nullopt;
  const auto days = std::chrono::sys_days{date}.time_since_epoch();
  return static_cast<double>(std::chrono::duration_cast<std::chrono::seconds>(days).count()) + hour * 3600.0 +
         minute * 60.0 + second;
}

double local_seconds_now(const WallClock& clock) {
  const auto now = clock.now();
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
  return static_cast<double>(seconds + clock.utc_offset_seconds(now));
}

}  // namespace engine
