#pragma once
// The server's HTTP side on libmicrohttpd: connections are watched by a few event-driven workers,
// so a connection that is idle or slow holds no thread, and every request is bounded before an
// endpoint sees it (see FrontLimits).

#include <microhttpd.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "server/header_clock.h"
#include "server/http_routes.h"
#include "server/server_options.h"

namespace server {

class HttpFront {
 public:
  /// Serves `routes`, which must outlive the front, with `workers` threads; HTTPS when `tls` is on.
  HttpFront(const HttpRoutes& routes, const FrontLimits& limits, int workers, TlsKeys tls = {});
  ~HttpFront();
  HttpFront(const HttpFront&) = delete;
  HttpFront& operator=(const HttpFront&) = delete;

  /// Binds `host`:`port` (port 0 picks a free one) and starts queueing connections; the bound
  /// port, or -1 with a logged error.
  [[nodiscard]] int bind(const std::string& host, int port);
  /// Serves on its workers until stop(); false when it could not serve.
  bool serve();
  /// Ends serve() from any thread, also one that has not started yet.
  void stop();

 private:
  struct Exchange;
  static MHD_Result on_request(void* front, MHD_Connection* connection, const char* url, const char* method,
                               const char* version, const char* upload, size_t* upload_size, void** exchange);
  static void on_completed(void* front, MHD_Connection* connection, void** exchange,
                           MHD_RequestTerminationCode why);
  static void on_connection(void* front, MHD_Connection* connection, void** socket_context,
                            MHD_ConnectionNotificationCode what);

  MHD_Result take_body(Exchange& exchange, const char* upload, size_t* upload_size);
  [[nodiscard]] std::optional<HttpReply> refusal(MHD_Connection* connection) const;
  [[nodiscard]] HttpReply reply_to(const HttpRequest& request) const;
  MHD_Result answer(MHD_Connection* connection, Exchange& exchange, const HttpReply& reply);

  const HttpRoutes& routes_;
  FrontLimits limits_;
  int workers_ = 1;
  TlsKeys tls_;
  int listen_socket_ = -1;
  bool ipv6_ = false;
  HeaderClock header_clock_;
  std::mutex mutex_;
  std::condition_variable stopped_;
  bool stop_asked_ = false;
};

}  // namespace server
