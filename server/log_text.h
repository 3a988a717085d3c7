#pragma once
// Text from outside (a request's path, a client's header) made safe for one log line.

#include <cstddef>
#include <string>
#include <string_view>

namespace server {

/// `outside` with control characters, backslashes and bytes past ASCII written as escapes (\n, \r,
/// \t, \\, \xHH), so that it can neither forge a line nor drive a terminal, cut to about `most`
/// characters with the full length said after "...".
[[nodiscard]] std::string loggable(std::string_view outside, std::size_t most = 160);

}  // namespace server
