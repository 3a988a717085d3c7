#pragma once
// The states of a ball; the names are also the texts of saved games.

#include <cstdint>
#include <optional>
#include <string_view>

enum class BallState : std::int32_t { START = 0, MOVE = 1, NEW = 2, TARGET = 3, END = 4, UNIVERSAL = 5, BOOM = 6 };

/// "START", "MOVE", ... for a state.
[[nodiscard]] std::string_view ballStateName(BallState state) noexcept;
/// The state named `name`, if it is one.
[[nodiscard]] std::optional<BallState> ballStateFromName(std::string_view name) noexcept;
