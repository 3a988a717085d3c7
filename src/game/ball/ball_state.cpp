/*
 * Converts ball states to their names and back through one table indexed by the state's numeric
 * value.
 */
#include "game/ball/ball_state.h"

#include <array>

namespace {
// The order must follow BallState's values: BOOM is 6, so it is the seventh entry.
constexpr std::array<std::string_view, 7> kNames{"START", "MOVE", "NEW", "TARGET", "END", "UNIVERSAL", "BOOM"};
}  // namespace

std::string_view ballStateName(BallState state) noexcept {
  const auto index = static_cast<std::size_t>(state);
  return index < kNames.size() ? kNames[index] : std::string_view{};
}

std::optional<BallState> ballStateFromName(std::string_view name) noexcept {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<BallState>(i);
  return std::nullopt;
}
