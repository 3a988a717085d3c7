#pragma once
// zubrolo-server's endpoint groups behind its hardened HTTP front, with a short log line per request.

#include <string>

#include "server/http_front.h"
#include "server/http_routes.h"
#include "server/server_options.h"
#include "server/storage/storage.h"

namespace server {

class ZubroloServer {
 public:
  /// Registers the endpoints; nothing listens until bind() and listen(). Every endpoint group keeps
  /// its records in `storage` (those that need one answer 503 without it), which must outlive the server.
  explicit ZubroloServer(const ServerOptions& options, Storage* storage = nullptr);

  ZubroloServer(const ZubroloServer&) = delete;
  ZubroloServer& operator=(const ZubroloServer&) = delete;

  /// Binds `host`:`port` (port 0 picks a free one); the bound port, or -1 with a logged error.
  [[nodiscard]] int bind(const std::string& host, int port);
  /// Serves until stop(); false when it could not serve.
  bool listen();
  /// Ends listen() from any thread, also before it has started.
  void stop();

 private:
  HttpRoutes routes_;
  HttpFront front_;
};

/// "http://127.0.0.1:18620" ("https://..." for HTTPS); an IPv6 host gets brackets.
[[nodiscard]] std::string server_base_url(const std::string& host, int port, bool https = false);

}  // namespace server
