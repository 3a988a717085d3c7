#pragma once
// Takes one HTTP request on 127.0.0.1 and keeps its bytes as they came, so a test can read the
// header lines in their order; answers 200 with a short body.

#include <future>
#include <string>
#include <thread>

namespace redpacket_test {

class RawRequestServer {
 public:
  RawRequestServer();
  ~RawRequestServer();

  RawRequestServer(const RawRequestServer&) = delete;
  RawRequestServer& operator=(const RawRequestServer&) = delete;

  [[nodiscard]] std::string url(const std::string& path) const;
  /// The request's head (request line and header lines), once it has arrived.
  [[nodiscard]] std::string head();

 private:
  void serve();

  int socket_ = -1;
  int port_ = -1;
  std::promise<std::string> head_;
  std::thread thread_;
};

}  // namespace redpacket_test
