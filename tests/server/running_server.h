#pragma once
// A ZubroloServer in this process on 127.0.0.1 at a free port, served by a thread of its own.

#include <httplib.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "server/storage/storage.h"
#include "server/zubrolo_server.h"

namespace server_test {

class RunningServer {
 public:
  /// Serves with `options`, keeping records in `storage` when given.
  explicit RunningServer(const server::ServerOptions& options, server::Storage* storage = nullptr)
      : server_(options, storage), port_(server_.bind("127.0.0.1", 0)) {
    if (port_ <= 0) throw std::runtime_error("test server cannot bind");
    thread_ = std::thread([this] { server_.listen(); });
  }
  ~RunningServer() {
    server_.stop();
    thread_.join();
  }
  RunningServer(const RunningServer&) = delete;
  RunningServer& operator=(const RunningServer&) = delete;

  [[nodiscard]] int port() const noexcept { return port_; }
  /// A client of this server; requests give up after a few seconds rather than hang a test.
  [[nodiscard]] std::unique_ptr<httplib::Client> client() const {
    auto client = std::make_unique<httplib::Client>("127.0.0.1", port_);
    client->set_connection_timeout(5);
    client->set_read_timeout(10);
    return client;
  }

 private:
  server::ZubroloServer server_;
  int port_ = -1;
  std::thread thread_;
};

}  // namespace server_test
