#pragma once
// Counts the outside exchanges under way: thread-pool tasks until they return, HTTP requests until
// their outcome has been delivered. A headless run waits for none to be left before its next frame.

#include <chrono>
#include <cstddef>
#include <memory>

namespace engine {

class InFlight {
 public:
  /// Counts one exchange as under way while any copy of it lives.
  using Hold = std::shared_ptr<void>;

  /// A new hold on one exchange.
  [[nodiscard]] static Hold hold();
  /// Exchanges under way now.
  [[nodiscard]] static std::size_t count();
  /// Waits (wall time) until no exchange is under way, at most `limit`; false when some still are.
  [[nodiscard]] static bool wait_until_idle(std::chrono::milliseconds limit);
};

}  // namespace engine
