#pragma once
// The HTTP(S) client: requests run on one client thread of their own, so the caller never waits for
// the network; outcomes come back by callback on that thread or by polling an operation. InFlight
// counts every request until its outcome has been delivered.

#include <memory>
#include <string>

#include "engine/net/http_operation.h"
#include "engine/net/http_request.h"

namespace engine {

struct HttpClientSettings {
  /// A PEM file of CA certificates trusted in addition to the system store (tests); empty: none.
  std::string ca_file;
  /// Sent as User-Agent; empty sends none.
  std::string user_agent = "Zubrolo/1.0";
};

class CurlLoop;

class HttpClient {
 public:
  /// Starts the client thread. Server certificates and host names are always verified.
  explicit HttpClient(HttpClientSettings settings = {});
  /// Cancels what is in flight: no callback runs afterwards, polled operations end with an error.
  ~HttpClient();

  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  /// Starts a GET to poll; a time limit of 0 means none.
  [[nodiscard]] std::shared_ptr<HttpOperation> get(std::string url, int timeout_ms = 0);
  /// Starts a POST of `body` (sent byte for byte) with `headers` in order; `callback` gets the
  /// outcome on the client thread. Usually a 5000 ms limit.
  void post(std::string url, HttpHeaders headers, std::vector<std::uint8_t> body, int timeout_ms,
            HttpCallback callback);
  /// Starts any request; `callback` (may be empty) gets the outcome on the client thread. Callbacks
  /// share that thread with every transfer: hand the work on, and never destroy the client in one.
  void send(HttpRequest request, HttpCallback callback);
  /// Starts any request to poll.
  [[nodiscard]] std::shared_ptr<HttpOperation> start(HttpRequest request);

  /// The process-wide client of the game, created on first use.
  [[nodiscard]] static HttpClient& shared();
  /// Settings for the shared client; false (logged) once it exists.
  static bool configure_shared(HttpClientSettings settings);

 private:
  std::unique_ptr<CurlLoop> loop_;
};

}  // namespace engine
