#pragma once
// Reading the JSON texts the host application and the ad network hand the trackers.

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string_view>

namespace KavoGames::Tracking {

/// Deeper nesting is refused: writing or copying a value recurses once per level.
inline constexpr int kMaxHostJsonDepth = 64;

/// The JSON document in `text`; throws nlohmann::json::parse_error when it is no JSON, and
/// std::invalid_argument when it nests deeper than kMaxHostJsonDepth.
[[nodiscard]] inline nlohmann::json parse_host_json(std::string_view text) {
  const nlohmann::json::parser_callback_t limit_depth = [](int depth, nlohmann::json::parse_event_t,
                                                           nlohmann::json&) {
    if (depth > kMaxHostJsonDepth) throw std::invalid_argument("the JSON text nests too deeply");
    return true;
  };
  return nlohmann::json::parse(text, limit_depth);
}

}  // namespace KavoGames::Tracking
