#pragma once
// The HTTP side of zubrolo-server: every endpoint group on one cpp-httplib server, with a short
// log line per request.

#include <httplib.h>

#include <atomic>
#include <string>

#include "server/server_options.h"

namespace server {

class ServerDatabase;

class ZubroloServer {
 public:
  /// Registers the endpoints; nothing listens until bind() and listen(). The report endpoints keep
  /// their reports in `database` (answering 503 without one), which must outlive the server.
  explicit ZubroloServer(const ServerOptions& options, ServerDatabase* database = nullptr);

  ZubroloServer(const ZubroloServer&) = delete;
  ZubroloServer& operator=(const ZubroloServer&) = delete;

  /// Binds `host`:`port` (port 0 picks a free one); the bound port, or -1 with a logged error.
  [[nodiscard]] int bind(const std::string& host, int port);
  /// Serves on the calling thread until stop(); false when it could not serve.
  bool listen();
  /// Ends listen() from any thread; after a successful bind() it waits for listen() to start.
  void stop();

  /// The cpp-httplib server, for endpoint groups that need the database or other parts.
  [[nodiscard]] httplib::Server& http() noexcept { return http_; }

 private:
  httplib::Server http_;
  std::atomic<bool> listen_ended_{false};
  std::atomic<bool> bound_{false};
};

/// "http://127.0.0.1:18620"; an IPv6 host gets brackets.
[[nodiscard]] std::string server_base_url(const std::string& host, int port);

}  // namespace server
