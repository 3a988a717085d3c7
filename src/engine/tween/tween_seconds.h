#pragma once
// Inside the tween manager: the check every duration, delay and time given in seconds goes through.

namespace engine::tween_detail {

/// `seconds`, or 0 with a logged error when it is negative or not a number.
[[nodiscard]] double checked_seconds(float seconds, const char* what);

}  // namespace engine::tween_detail
