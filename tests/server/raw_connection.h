#pragma once
// A plain TCP connection to a test server, for requests that no well-behaved HTTP client sends:
// trickled, pipelined, half-closed or malformed.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <regex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace server_test {

class RawConnection {
 public:
  /// Connects to 127.0.0.1:`port` from the loopback address `from` (any of 127.0.0.0/8 is this
  /// machine, so a test can play several clients).
  explicit RawConnection(int port, const char* from = "127.0.0.1")
      : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, from, &local.sin_addr);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(static_cast<std::uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
    if (socket_ < 0 || ::bind(socket_, reinterpret_cast<const sockaddr*>(&local), sizeof(local)) != 0 ||
        ::connect(socket_, reinterpret_cast<const sockaddr*>(&server), sizeof(server)) != 0) {
      throw std::runtime_error("cannot connect to the test server");
    }
  }
  ~RawConnection() { ::close(socket_); }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  /// Sends all of `bytes`; false once the server has closed the connection.
  bool send(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t sent = ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (sent <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
  }
  /// Tells the server that nothing more will be sent, as a client that half-closes does.
  void close_sending() { ::shutdown(socket_, SHUT_WR); }

  /// Everything the server sends until it closes the connection, or until `patience` has passed.
  [[nodiscard]] std::string read_until_closed(std::chrono::milliseconds patience = std::chrono::seconds(10)) {
    const auto give_up = std::chrono::steady_clock::now() + patience;
    std::string text;
    while (!closed_) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(give_up - std::chrono::steady_clock::now());
      if (left.count() <= 0 || !read_some(text, static_cast<int>(left.count()))) break;
    }
    return text;
  }
  /// Whether the server has closed the connection by now: what it sent meanwhile is dropped.
  [[nodiscard]] bool closed_by_server() {
    std::string ignored;
    while (!closed_ && read_some(ignored, 0)) {
    }
    return closed_;
  }

 private:
  // Reads what is there within `wait_ms`; false when nothing came.
  bool read_some(std::string& text, int wait_ms) {
    pollfd ready{socket_, POLLIN, 0};
    if (::poll(&ready, 1, wait_ms) != 1) return false;
    char buffer[16384];
    const ssize_t got = ::recv(socket_, buffer, sizeof(buffer), 0);
    if (got <= 0) {
      closed_ = true;
      return false;
    }
    text.append(buffer, static_cast<std::size_t>(got));
    return true;
  }

  int socket_ = -1;
  bool closed_ = false;
};

/// The status codes of the replies in `text`, in order.
inline std::vector<int> reply_statuses(const std::string& text) {
  std::vector<int> statuses;
  const std::regex status_line(R"((?:^|\n)HTTP/1\.[01] (\d{3}) )");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), status_line); it != std::sregex_iterator();
       ++it)
    statuses.push_back(std::stoi((*it)[1]));
  return statuses;
}

}  // namespace server_test
