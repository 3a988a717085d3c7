#pragma once
// UTF-8 checks for report texts: the game's strings may carry stray bytes (a quoted corrupt save,
// say), but a report always goes out, and is only taken in, as well-formed UTF-8.

#include <string>
#include <string_view>

namespace KavoGames::Net {

/// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
[[nodiscard]] bool IsUtf8(std::string_view text) noexcept;

/// `text` with every byte that starts no well-formed sequence replaced by U+FFFD; well-formed
/// text comes back unchanged.
[[nodiscard]] std::string ToUtf8(std::string_view text);

}  // namespace KavoGames::Net
