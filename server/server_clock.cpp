/*
 * Builds a callable that reads the system clock on each call and adds an offset fixed when it was
 * built.
 */
#include "server/server_clock.h"

#include <chrono>

namespace server {

std::function<std::int64_t()> server_clock(std::int64_t offset_seconds) {
  return [offset_ms = offset_seconds * 1000] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
               .count() +
           offset_ms;
  };
}

}  // namespace server
