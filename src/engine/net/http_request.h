#pragma once
// One HTTP exchange as the caller describes it (address, method, headers, body, time and size
// limits) and its outcome as the HTTP client reports it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// Request headers in the order they are sent.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

/// Status reported when the exchange itself failed (no connection, time-out, TLS, bad address).
inline constexpr int kHttpStatusFailed = -1;

/// The reply body size a request takes unless it sets its own limit.
inline constexpr std::size_t kHttpDefaultReplyLimit = std::size_t{1} << 20;

/// The outcome of one exchange.
struct HttpResponse {
  /// The HTTP status, or kHttpStatusFailed.
  int status = 0;
  /// The whole reply body, whatever the status.
  std::vector<std::uint8_t> body;
  /// Why the exchange failed; empty when a reply arrived (even one with an error status).
  std::string error;

  /// A reply arrived with a 2xx status.
  [[nodiscard]] bool ok() const noexcept { return error.empty() && status >= 200 && status < 300; }
  /// The body as text.
  [[nodiscard]] std::string text() const { return {body.begin(), body.end()}; }
};

/// Receives the outcome of an exchange on the HTTP client's thread.
using HttpCallback = std::function<void(HttpResponse)>;

class HttpRequest {
 public:
  /// `method` is stored upper-cased ("post" -> "POST"). A time limit of 0 or less means none.
  HttpRequest(std::string url, std::string_view method, int timeout_ms);

  /// Sets a header; a later value for the same name (in any case) replaces the earlier one in place.
  void add_header(std::string name, std::string value);
  /// The bytes sent as the body; may hold zero bytes.
  void set_body(std::vector<std::uint8_t> body) { body_ = std::move(body); }
  /// The largest reply body taken; a longer one ends the exchange as a failure, so no host can
  /// fill the memory. Usually 64 KiB for small records, kHttpDefaultReplyLimit otherwise.
  void set_reply_limit(std::size_t bytes) noexcept { reply_limit_ = bytes; }

  [[nodiscard]] const std::string& url() const noexcept { return url_; }
  [[nodiscard]] const std::string& method() const noexcept { return method_; }
  [[nodiscard]] int timeout_ms() const noexcept { return timeout_ms_; }
  [[nodiscard]] const HttpHeaders& headers() const noexcept { return headers_; }
  [[nodiscard]] const std::vector<std::uint8_t>& body() const noexcept { return body_; }
  [[nodiscard]] std::size_t reply_limit() const noexcept { return reply_limit_; }

 private:
  std::string url_;
  std::string method_;
  int timeout_ms_ = 0;
  HttpHeaders headers_;
  std::vector<std::uint8_t> body_;
  std::size_t reply_limit_ = kHttpDefaultReplyLimit;
};

}  // namespace engine
