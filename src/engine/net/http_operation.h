#pragma once
// A request in flight whose outcome the caller polls (the configuration fetch checks it once a
// frame), instead of receiving a callback.

#include <atomic>

#include "engine/net/http_request.h"

namespace engine {

class HttpOperation {
 public:
  /// The exchange has ended (reply, failure or cancellation); response() is final from then on.
  [[nodiscard]] bool is_done() const noexcept { return done_.load(std::memory_order_acquire); }
  /// The outcome once done; before that, a placeholder with status 0 and an error saying so.
  [[nodiscard]] const HttpResponse& response() const noexcept;

 private:
  friend class CurlTransfer;
  /// Records the outcome; only the first call counts.
  void finish(HttpResponse response);

  std::atomic<bool> finishing_{false};
  std::atomic<bool> done_{false};
  HttpResponse response_;
};

}  // namespace engine
