#pragma once
// Server notices: a reply that is not a JSON object and starts with "TIPS" is shown to the player
// instead of being read as a record.

#include <optional>
#include <string>
#include <string_view>

namespace kavo {

/// The text to show for a notice reply: what follows "TIPS" and one separator character (cut by
/// whole characters, so never inside a UTF-8 sequence). Nullopt when `reply` is no notice; a reply
/// that starts with "{" is a record, whatever its strings hold.
[[nodiscard]] std::optional<std::string> NoticeText(std::string_view reply);

}  // namespace kavo
