#pragma once
// One report exchange (made with std::make_shared): a POST started on a thread-pool worker whose
// outcome arrives on the HTTP client's thread. Reports set no content type and no extra headers.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class HttpClient;
struct HttpResponse;
}  // namespace engine

namespace KavoGames::Net {

/// The outcome of a report exchange.
struct HTTPResponse {
  /// The HTTP status, or HTTPRequest::ERR_EXCEPTION when the exchange failed.
  int statusCode = 0;
  /// The reply body of a status-200 reply.
  std::vector<std::uint8_t> responseBytes;
  /// Why it failed; empty otherwise.
  std::string error;
};

using HTTPCallback = std::function<void(const HTTPResponse&)>;

class HTTPRequest : public std::enable_shared_from_this<HTTPRequest> {
 public:
  static constexpr int ERR_EXCEPTION = -1;

  /// `method` is kept upper-cased; `timeout` in milliseconds (usually 5000).
  HTTPRequest(std::string url, std::string_view method, int timeout, HTTPCallback callback);

  /// The body sent with a POST.
  void SetPostBytes(std::vector<std::uint8_t> bytes) { postBytes_ = std::move(bytes); }
  /// Runs the exchange on `client` (the shared client when null); called on a worker thread.
  void Start(engine::HttpClient* client = nullptr);

 private:
  void Handle(const engine::HttpResponse& response);
  void CallBack(int code, std::vector<std::uint8_t> bytes);
  void CallBack(int code, const std::string& text);

  std::string url_;
  std::string method_;
  int timeout_;
  HTTPCallback callback_;
  std::vector<std::uint8_t> postBytes_;
};

}  // namespace KavoGames::Net
