/*
 * Checks text for well-formed UTF-8 and repairs it where needed. Both public functions walk the
 * text with sequence_at, which returns the length of a valid sequence or 0, so they agree on what
 * is valid.
 */
#include "framework/report/utf8_text.h"

#include <cstddef>

namespace KavoGames::Net {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

struct SequenceStart {
  std::size_t length = 0;  // 0: no lead byte
  char32_t minimum = 0;    // the smallest code point of this length; below it the form is overlong
  char32_t bits = 0;
};

SequenceStart sequence_start(unsigned char lead) noexcept {
  if (lead < 0x80) return {1, 0, lead};
  if ((lead & 0xE0) == 0xC0) return {2, 0x80, static_cast<char32_t>(lead & 0x1F)};
  if ((lead & 0xF0) == 0xE0) return {3, 0x800, static_cast<char32_t>(lead & 0x0F)};
  if ((lead & 0xF8) == 0xF0) return {4, 0x10000, static_cast<char32_t>(lead & 0x07)};
  // Continuation bytes (0x80 to 0xBF) and 0xF8 to 0xFF end up here with length 0.
  return {};
}

// The length of the well-formed sequence at `at`, or 0.
std::size_t sequence_at(std::string_view text, std::size_t at) noexcept {
  const SequenceStart start = sequence_start(static_cast<unsigned char>(text[at]));
  // The length is tested before the loop, so a sequence cut off at the end is never read past the
  // text.
  if (start.length == 0 || at + start.length > text.size()) return 0;
  char32_t code = start.bits;
  for (std::size_t i = 1; i < start.length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) return 0;
    // For E4 B8 AD the code grows from 0x4 to 0x138 and then to 0x4E2D.
    code = (code << 6) | (next & 0x3F);
  }
  // C0 80 decodes to 0, below the two-byte minimum 0x80, and is refused as overlong.
  if (code < start.minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return start.length;
}

}  // namespace

bool IsUtf8(std::string_view text) noexcept {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = sequence_at(text, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

std::string ToUtf8(std::string_view text) {
  if (IsUtf8(text)) return std::string(text);
  std::string result;
  result.reserve(text.size() + kReplacement.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = sequence_at(text, at);
    if (length == 0) {
      result += kReplacement;
      // Moving on by one byte keeps valid text after a broken start: E4 B8 41 becomes two
      // replacements and then "A".
      ++at;
    } else {
      result += text.substr(at, length);
      at += length;
    }
  }
  return result;
}

}  // namespace KavoGames::Net
