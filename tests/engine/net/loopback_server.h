#pragma once
// Runs a cpp-httplib server (plain or TLS) on 127.0.0.1 at a free port, in a thread of its own.

#include <httplib.h>

#include <string>
#include <thread>

namespace net_test {

class LoopbackServer {
 public:
  /// Binds at once (connections wait in the backlog) and serves until destroyed.
  LoopbackServer(httplib::Server& server, std::string scheme);
  ~LoopbackServer();

  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  [[nodiscard]] int port() const { return port_; }
  /// "http://127.0.0.1:<port><path>" (or https).
  [[nodiscard]] std::string url(const std::string& path, const std::string& host = "127.0.0.1") const;

 private:
  httplib::Server& server_;
  std::string scheme_;
  int port_ = -1;
  std::thread thread_;
};

/// A TCP port on 127.0.0.1 that is bound but not listening, so connecting to it is refused.
class RefusingPort {
 public:
  RefusingPort();
  ~RefusingPort();

  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;

  [[nodiscard]] int port() const { return port_; }

 private:
  int socket_ = -1;
  int port_ = -1;
};

}  // namespace net_test
