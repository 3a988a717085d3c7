#pragma once
// Wide (East Asian) characters: drawn about one em wide, and a line may break on either side of
// one, as Chinese and Japanese text has no spaces between words.

namespace engine {

/// CJK ideographs and punctuation, kana, hangul, full-width forms.
[[nodiscard]] constexpr bool is_wide_char(char32_t c) noexcept {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

}  // namespace engine
