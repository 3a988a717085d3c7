#pragma once
// One wheel exchange (made with std::make_shared): a POST with no header of our own, started on a
// thread-pool worker, whose outcome arrives on the HTTP client's thread. A failed exchange queues
// the error hook on the wheel's dispatcher exactly once.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/http_request.h"
#include "framework/net/exchange_outcome.h"

namespace engine {
class HttpClient;
}  // namespace engine

namespace PhoneWheel::Net {

/// The outcome of one exchange.
struct PhoneWheelHTTPResponse {
  /// The HTTP status, or PhoneWheelHTTPRequest::ERR_EXCEPTION when the exchange failed.
  int StatusCode = 0;
  /// The body of a status-200 reply.
  std::vector<std::uint8_t> responseBytes;
  /// Why it failed; empty otherwise.
  std::string Error;

  [[nodiscard]] const std::vector<std::uint8_t>& GetResponseBytes() const noexcept { return responseBytes; }
};

using PhoneWheelHTTPCallback = std::function<void(const PhoneWheelHTTPResponse&)>;

class PhoneWheelHTTPRequest : public std::enable_shared_from_this<PhoneWheelHTTPRequest> {
 public:
  static constexpr int ERR_EXCEPTION = framework::net::kExchangeFailed;

  /// `method` is kept upper-cased; `timeout` in milliseconds (5000 for every wheel request).
  /// Replies over 1 MiB end the exchange as a failure.
  PhoneWheelHTTPRequest(std::string url, std::string_view method, int timeout, PhoneWheelHTTPCallback callback);

  void SetPostBytes(std::vector<std::uint8_t> bytes) { request_.set_body(std::move(bytes)); }
  /// The main-thread work queued on the dispatcher when the exchange fails.
  void SetErrorHook(std::function<void()> hook) { errorHook_ = std::move(hook); }
  /// Runs the exchange on `client`; called on a worker thread. The callback runs at most once,
  /// not at all when the request cannot be handed to the client.
  void Start(engine::HttpClient& client);

 private:
  void Handle(engine::HttpResponse response);
  void QueueErrorHook() const;

  engine::HttpRequest request_;
  PhoneWheelHTTPCallback callback_;
  std::function<void()> errorHook_;
};

}  // namespace PhoneWheel::Net
