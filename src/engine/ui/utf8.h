#pragma once
// UTF-8 helpers for text the player types and text the interface measures: code points are the
// unit of editing (one backspace removes one whole character).

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// Decodes the code point at `pos` and moves `pos` past it; an invalid byte reads as U+FFFD and
/// moves one byte. Returns false at the end.
bool utf8_next(std::string_view text, std::size_t& pos, char32_t& code_point) noexcept;
/// Number of code points in valid UTF-8 `text` ("中文" is 2).
[[nodiscard]] std::size_t utf8_length(std::string_view text) noexcept;
/// The first `count` code points of `text` (all of it when shorter).
[[nodiscard]] std::string_view utf8_prefix(std::string_view text, std::size_t count) noexcept;
/// Removes the last code point of `text` (nothing when empty).
void utf8_pop_back(std::string& text);
/// `text` without invalid UTF-8 bytes and control characters (below U+0020, and U+007F).
[[nodiscard]] std::string utf8_printable(std::string_view text);

}  // namespace engine
