#pragma once
// Local date and time as stored text ("2024-05-03 14:07:09"), written and read back in the same form.

#include <optional>
#include <string>
#include <string_view>

#include "engine/time/wall_clock.h"

namespace engine {

/// The current local date and time of `clock` as text.
[[nodiscard]] std::string local_date_time_text(const WallClock& clock);
/// Seconds from 1970-01-01 00:00 local time to the moment in `text`; nullopt when it is not that form.
[[nodiscard]] std::optional<double> local_seconds_from_text(std::string_view text);
/// The instant of local time `text` in ISO 8601 form ("2026-12-24T23:59:30") in the system's time
/// zone; nullopt when it is not that form or not a valid date and time.
[[nodiscard]] std::optional<WallClock::TimePoint> instant_from_iso_local_text(std::string_view text);
/// Seconds from 1970-01-01 00:00 local time to now.
[[nodiscard]] double local_seconds_now(const WallClock& clock);

}  // namespace engine
