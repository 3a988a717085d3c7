#pragma once
// Reading the JSON texts the host application and the ad network hand the trackers.

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string_view>

namespace KavoGames::Tracking {

/// Deeper nesting is refused: writing or copying a value recurses once per level.
inline constexpr int kMaxHostJsonDepth = 64;

/// More members in one text are refused: an ordered object, and the parameters made from it, find
/// each new key by a linear search.
inline constexpr int kMaxHostJsonMembers = 1024;

/// The JSON document in `text` (nlohmann::ordered_json keeps its members in the text's order);
/// throws nlohmann::json::parse_error when it is no JSON, and std::invalid_argument when it nests
/// deeper than kMaxHostJsonDepth or has more than kMaxHostJsonMembers members in all.
template <class Json = nlohmann::json>
[[nodiscard]] Json parse_host_json(std::string_view text) {
  int members = 0;
  const typename Json::parser_callback_t limit = [&members](int depth, typename Json::parse_event_t event,
                                                            Json&) {
    if (depth > kMaxHostJsonDepth) throw std::invalid_argument("the JSON text nests too deeply");
    if (event == Json::parse_event_t::key && ++members > kMaxHostJsonMembers)
      throw std::invalid_argument("the JSON text has too many members");
    return true;
  };
  return Json::parse(text, limit);
}

}  // namespace KavoGames::Tracking
