#pragma once
// The server's clock: the system clock moved by the operator's --clock-offset, so that a test (or
// a rehearsal of tomorrow) can run the server at another time of day.

#include <cstdint>
#include <functional>

namespace server {

/// Milliseconds since 1970 UTC by the system clock, `offset_seconds` later.
[[nodiscard]] std::function<std::int64_t()> server_clock(std::int64_t offset_seconds);

}  // namespace server
