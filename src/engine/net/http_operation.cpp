/*
 * Hands one outcome from the finishing thread to whoever polls the operation.
 */
#include "engine/net/http_operation.h"

namespace engine {

const HttpResponse& HttpOperation::response() const noexcept {
  static const HttpResponse in_flight{0, {}, "request still in flight"};
  return is_done() ? response_ : in_flight;
}

void HttpOperation::finish(HttpResponse response) {
  if (finishing_.exchange(true)) return;
  response_ = std::move(response);
  // Stored last: a poller that sees true also sees the whole of response_.
  done_.store(true, std::memory_order_release);
}

}  // namespace engine
