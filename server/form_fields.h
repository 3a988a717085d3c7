#pragma once
// What the server accepts in the forms players fill in (a withdrawal, a prize's delivery address).

#include <cstddef>
#include <string>

namespace server {

/// The characters of well-formed UTF-8 `text`: the bytes that start a sequence.
[[nodiscard]] std::size_t utf8_characters(const std::string& text);
/// Whether `phone` is a mainland mobile number: 11 digits.
[[nodiscard]] bool is_phone_number(const std::string& phone);

}  // namespace server
