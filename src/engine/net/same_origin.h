#pragma once
// The one rule for following a redirect: a request, with its headers and body, goes on only to the
// host it was meant for.

#include <string>

namespace engine {

/// True when `location` (absolute, or relative to `url`) has the scheme, host and port of `url`,
/// so https never turns into http. False when either cannot be parsed.
[[nodiscard]] bool same_origin(const std::string& url, const std::string& location);

}  // namespace engine
