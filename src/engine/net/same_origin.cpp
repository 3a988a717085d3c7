/*
 * Decides whether a redirect stays on one origin, leaving both parsing and resolving to libcurl's
 * URL functions. One handle holds the two addresses in turn, so the first origin is copied out
 * before the location replaces it.
 */
#include "engine/net/same_origin.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <tuple>

namespace engine {
namespace {

struct UrlCleanup {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using Url = std::unique_ptr<CURLU, UrlCleanup>;

using Origin = std::tuple<std::string, std::string, std::string>;

// Lower-cases the part, so that "Example.com" and "example.com" compare equal. The text is
// allocated by libcurl and goes back through curl_free once copied.
std::optional<std::string> part(CURLU* url, CURLUPart which, unsigned int flags) {
  char* text = nullptr;
  if (curl_url_get(url, which, &text, flags) != CURLUE_OK) return std::nullopt;
  std::string value(text);
  curl_free(text);
  std::ranges::transform(value, value.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return value;
}

std::optional<Origin> origin(CURLU* url) {
  const auto scheme = part(url, CURLUPART_SCHEME, 0);
  const auto host = part(url, CURLUPART_HOST, 0);
  // "http://h/" and "http://h:80/" are one origin.
  const auto port = part(url, CURLUPART_PORT, CURLU_DEFAULT_PORT);
  if (!scheme || !host || !port) return std::nullopt;
  return Origin{*scheme, *host, *port};
}

}  // namespace

bool same_origin(const std::string& url, const std::string& location) {
  const Url parsed(curl_url());
  if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return false;
  const auto from = origin(parsed.get());
  // Setting a reference on a handle that holds a URL resolves it against that URL.
  if (curl_url_set(parsed.get(), CURLUPART_URL, location.c_str(), 0) != CURLUE_OK) return false;
  const auto to = origin(parsed.get());
  return from && to && *from == *to;
}

}  // namespace engine
