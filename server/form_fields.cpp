/*
 * Checks form text byte by byte, without regard to the locale.
 */
#include "server/form_fields.h"

#include <algorithm>

namespace server {

std::size_t utf8_characters(const std::string& text) {
  // Continuation bytes have the form 10xxxxxx, so C3 A9 counts once: A9 & C0 is 80.
  return static_cast<std::size_t>(std::count_if(
      text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool is_phone_number(const std::string& phone) {
  constexpr std::size_t kPhoneDigits = 11;
  return phone.size() == kPhoneDigits &&
         std::all_of(phone.begin(), phone.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace server
