/*
 * Turns a local date and time into text and back, and into seconds or an instant. Both parsers
 * share read_fields, which reads six numbers and checks their ranges; the ISO one checks the shape
 * first. The two functions that give local seconds treat local time as if it were UTC, so their
 * results can be subtracted from each other. The ISO parser asks the system's time zone for the
 * real instant instead.
 */
#include "engine/time/local_date_time.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {

std::string local_date_time_text(const WallClock& clock) {
  const std::tm t = clock.local_tm();
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                     t.tm_hour, t.tm_min, t.tm_sec);
}

namespace {

struct DateTimeFields {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;

  [[nodiscard]] std::chrono::year_month_day date() const {
    return {std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
            std::chrono::day{static_cast<unsigned>(day)}};
  }
};

/// The six fields of `text` in the form of `format` (which ends in "%c", so that trailing text fails).
std::optional<DateTimeFields> read_fields(std::string_view text, const char* format) {
  // sscanf needs a terminating zero, which a string_view does not promise.
  const std::string copy(text);
  DateTimeFields f;
  char end = '\0';
  // Six means that all fields were read and "%c" found nothing left: "2024-05-03 14:07:09x" gives
  // seven and fails.
  if (std::sscanf(copy.c_str(), format, &f.year, &f.month, &f.day, &f.hour, &f.minute, &f.second, &end) != 6)
    return std::nullopt;
  // ok() checks the day against its month and leap years, so 2023-02-29 fails. Second 60 passes as
  // a leap second.
  if (!f.date().ok() || f.hour < 0 || f.hour > 23 || f.minute < 0 || f.minute > 59 || f.second < 0 ||
      f.second > 60)
    return std::nullopt;
  return f;
}

/// "YYYY-MM-DDTHH:MM:SS" with digits only in the fields: sscanf alone would also take signs and spaces.
bool has_iso_shape(std::string_view text) {
  constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:dd";
  if (text.size() != kShape.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<double> local_seconds_from_text(std::string_view text) {
  const std::optional<DateTimeFields> f = read_fields(text, "%d-%d-%d %d:%d:%d%c");
  if (!f) return std::nullopt;
  // No time zone enters here: "1970-01-02 00:00:01" gives 86400 + 1 = 86401.
  const auto days = std::chrono::sys_days{f->date()}.time_since_epoch();
  return static_cast<double>(std::chrono::duration_cast<std::chrono::seconds>(days).count()) +
         f->hour * 3600.0 + f->minute * 60.0 + f->second;
}

std::optional<WallClock::TimePoint> instant_from_iso_local_text(std::string_view text) {
  if (!has_iso_shape(text)) return std::nullopt;
  const std::optional<DateTimeFields> f = read_fields(text, "%4d-%2d-%2dT%2d:%2d:%2d%c");
  // mktime would turn second 60 into the next minute, so it is refused here.
  if (!f || f->second > 59) return std::nullopt;
  std::tm local{};
  // std::tm counts years from 1900 and months from 0: 2026-12 becomes 126 and 11.
  local.tm_year = f->year - 1900;
  local.tm_mon = f->month - 1;
  local.tm_mday = f->day;
  local.tm_hour = f->hour;
  local.tm_min = f->minute;
  local.tm_sec = f->second;
  // A negative value lets mktime decide whether daylight saving time applies on that date.
  local.tm_isdst = -1;
  const std::time_t at = std::mktime(&local);
  if (at == static_cast<std::time_t>(-1)) return std::nullopt;
  return std::chrono::system_clock::from_time_t(at);
}

double local_seconds_now(const WallClock& clock) {
  const auto now = clock.now();
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
  return static_cast<double>(seconds + clock.utc_offset_seconds(now));
}

}  // namespace engine
