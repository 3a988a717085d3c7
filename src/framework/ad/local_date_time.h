#pragma once
// Local date and time as stored text ("2024-05-03 14:07:09"), written and read back in the same form.

#include <optional>
#include <string>
#include <string_view>

#include "engine/time/wall_clock.h"

namespace KavoGames::ad {

/// The current local date and time of `clock` as text.
[[nodiscard]] std::string LocalDateTimeText(const engine::WallClock& clock);
/// Seconds from 1970-01-01 00:00 local time to the moment in `text`; nullopt when it is not that form.
[[nodiscard]] std::optional<double> LocalSecondsFromText(std::string_view text);
/// Seconds from 1970-01-01 00:00 local time to now.
[[nodiscard]] double LocalSecondsNow(const engine::WallClock& clock);

}  // namespace KavoGames::ad
