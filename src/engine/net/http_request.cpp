/*
 * Builds a request whose method is in capitals and whose header names are unique in any case.
 */
#include "engine/net/http_request.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

// std::toupper is undefined for negative characters, hence the step through unsigned char.
char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

bool same_name(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return upper(x) == upper(y); });
}

}  // namespace

HttpRequest::HttpRequest(std::string url, std::string_view method, int timeout_ms)
    : url_(std::move(url)), method_(method), timeout_ms_(timeout_ms) {
  std::ranges::transform(method_, method_.begin(), upper);
}

void HttpRequest::add_header(std::string name, std::string value) {
  const auto existing =
      std::ranges::find_if(headers_, [&](const auto& header) { return same_name(header.first, name); });
  if (existing != headers_.end()) {
    // The first spelling and position stay: adding "ACCEPT: b" after "Accept: a" leaves "Accept:
    // b".
    existing->second = std::move(value);
  } else {
    headers_.emplace_back(std::move(name), std::move(value));
  }
}

}  // namespace engine
