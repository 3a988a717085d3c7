/*
 * Decodes UTF-8 strictly and builds counting, cutting and filtering on that one decoder. utf8_next
 * moves forward at least one byte until the end, even over broken input, so loops over it finish.
 * Deleting the last character works backwards from the end instead and needs no full decode.
 */
#include "engine/ui/utf8.h"

#include <array>

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

[[nodiscard]] bool is_continuation(unsigned char byte) noexcept { return (byte & 0xC0u) == 0x80u; }

// Length of the sequence that `lead` starts, 0 for a byte that cannot start one.
[[nodiscard]] std::size_t sequence_length(unsigned char lead) noexcept {
  if (lead < 0x80u) return 1;
  // 0xC0 and 0xC1 could only start overlong forms, and leads above 0xF4 would exceed U+10FFFF.
  if (lead >= 0xC2u && lead <= 0xDFu) return 2;
  if (lead >= 0xE0u && lead <= 0xEFu) return 3;
  if (lead >= 0xF0u && lead <= 0xF4u) return 4;
  return 0;
}

// Rejects overlong forms, surrogates and values above U+10FFFF.
[[nodiscard]] bool is_valid_scalar(char32_t code_point, std::size_t length) noexcept {
  // Indexed by sequence length: the smallest code point that needs that many bytes. E0 80 80
  // decodes to 0, below 0x800, and is rejected as overlong.
  constexpr std::array<char32_t, 5> kMinimum = {0, 0, 0x80, 0x800, 0x10000};
  if (code_point < kMinimum[length] || code_point > 0x10FFFF) return false;
  return code_point < 0xD800 || code_point > 0xDFFF;
}

}  // namespace

bool utf8_next(std::string_view text, std::size_t& pos, char32_t& code_point) noexcept {
  if (pos >= text.size()) return false;
  const auto lead = static_cast<unsigned char>(text[pos]);
  const std::size_t length = sequence_length(lead);
  // Set up front so that the failing exits below report the replacement while skipping just one
  // byte; decoding then resumes at the next byte.
  code_point = kReplacement;
  if (length == 0 || pos + length > text.size()) {
    ++pos;
    return true;
  }
  // The mask keeps the lead's payload bits, 0x0F for length 3. E4 B8 AD builds up as 0x4, 0x138,
  // 0x4E2D.
  char32_t value = length == 1 ? lead : (lead & (0x7Fu >> length));
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[pos + i]);
    if (!is_continuation(byte)) {
      ++pos;
      return true;
    }
    value = (value << 6) | (byte & 0x3Fu);
  }
  if (!is_valid_scalar(value, length)) {
    ++pos;
    return true;
  }
  code_point = value;
  pos += length;
  return true;
}

std::size_t utf8_length(std::string_view text) noexcept {
  std::size_t count = 0;
  std::size_t pos = 0;
  char32_t code_point = 0;
  while (utf8_next(text, pos, code_point)) ++count;
  return count;
}

std::string_view utf8_prefix(std::string_view text, std::size_t count) noexcept {
  std::size_t pos = 0;
  char32_t code_point = 0;
  for (std::size_t i = 0; i < count && utf8_next(text, pos, code_point); ++i) {
  }
  // A view into the caller's bytes, valid only as long as they are.
  return text.substr(0, pos);
}

void utf8_pop_back(std::string& text) {
  if (text.empty()) return;
  std::size_t lead = text.size() - 1;
  // Steps back over at most three continuation bytes, as a sequence has no more than four bytes.
  while (lead > 0 && text.size() - lead < 4 && is_continuation(static_cast<unsigned char>(text[lead])))
    --lead;
  // Bytes that do not end a whole sequence go one at a time.
  if (sequence_length(static_cast<unsigned char>(text[lead])) != text.size() - lead) lead = text.size() - 1;
  text.erase(lead);
}

std::string utf8_printable(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  std::size_t pos = 0;
  char32_t code_point = 0;
  while (true) {
    const std::size_t begin = pos;
    if (!utf8_next(text, pos, code_point)) break;
    const bool control = code_point < 0x20 || code_point == 0x7F;
    // A U+FFFD really written in the text is kept; one that merely reports a decoding failure has
    // other bytes behind it and is dropped.
    const bool invalid = code_point == kReplacement && text.substr(begin, pos - begin) != "\xEF\xBF\xBD";
    if (!control && !invalid) kept.append(text.substr(begin, pos - begin));
  }
  return kept;
}

}  // namespace engine
