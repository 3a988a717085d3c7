#pragma once
// One red-packet exchange (made with std::make_shared): a POST started on a thread-pool worker whose
// outcome arrives on the HTTP client's thread. A failed exchange queues the error hook exactly once.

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

namespace kavo {

/// The outcome of one exchange.
struct HTTPResponse {
  /// The HTTP status, or HTTPRequest::ERR_EXCEPTION when the exchange failed.
  int statusCode = 0;
  /// The body of a status-200 reply.
  std::vector<std::uint8_t> responseBytes;
  /// Why it failed; empty otherwise.
  std::string error;

  [[nodiscard]] int StatusCode() const noexcept { return statusCode; }
  [[nodiscard]] const std::string& Error() const noexcept { return error; }
  [[nodiscard]] const std::vector<std::uint8_t>& GetResponseBytes() const noexcept { return responseBytes; }
};

using HTTPCallback = std::function<void(const HTTPResponse&)>;

class HTTPRequest : public std::enable_shared_from_this<HTTPRequest> {
 public:
  static constexpr int ERR_EXCEPTION = framework::net::kExchangeFailed;

  /// `method` is kept upper-cased; `timeout` in milliseconds (5000 for every red-packet request).
  HTTPRequest(std::string url, std::string_view method, int timeout, HTTPCallback callback);

  /// Sets a header; a later value for the same name replaces the earlier one in its place.
  void AddHeader(std::string name, std::string value) {
    request_.add_header(std::move(name), std::move(value));
  }
  void SetPostBytes(std::vector<std::uint8_t> bytes) { request_.set_body(std::move(bytes)); }
  /// Runs (on the worker thread) when the exchange ends without calling the callback at all.
  void SetUncalledHook(std::function<void()> hook) { uncalled_ = std::move(hook); }
  /// Runs the exchange on `client`; called on a worker thread.
  void Start(engine::HttpClient& client);

 private:
  void Handle(engine::HttpResponse response);

  engine::HttpRequest request_;
  HTTPCallback callback_;
  std::function<void()> uncalled_;
};

}  // namespace kavo
