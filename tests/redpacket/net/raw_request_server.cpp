/*
 * Serves a single connection with plain sockets on a thread of its own, and hands the received
 * head to the test through a promise.
 */
#include "redpacket/net/raw_request_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace redpacket_test {
namespace {

constexpr const char* kReply = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";

}  // namespace

RawRequestServer::RawRequestServer() {
  socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
  // The port stays 0, so the system picks a free one; getsockname reads it back into address for
  // url().
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      ::listen(socket_, 1) != 0 ||
      ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    throw std::runtime_error("no loopback socket");
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { serve(); });
}

// Shutting the socket down wakes a thread still blocked in accept, which then sets an empty head
// and ends; without that, join could wait forever.
RawRequestServer::~RawRequestServer() {
  ::shutdown(socket_, SHUT_RDWR);
  ::close(socket_);
  thread_.join();
}

std::string RawRequestServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::string RawRequestServer::head() {
  // A future can be taken from a promise once, so a second call to head() throws
  // std::future_error.
  auto arrived = head_.get_future();
  if (arrived.wait_for(std::chrono::seconds(30)) != std::future_status::ready) return {};
  return arrived.get();
}

void RawRequestServer::serve() {
  const int connection = ::accept(socket_, nullptr, nullptr);
  if (connection < 0) {
    head_.set_value({});
    return;
  }
  std::string received;
  char chunk[4096];
  // Searches the whole text, so a blank line split over two reads is still found.
  while (received.find("\r\n\r\n") == std::string::npos) {
    const ssize_t got = ::recv(connection, chunk, sizeof(chunk), 0);
    if (got <= 0) break;
    received.append(chunk, static_cast<std::size_t>(got));
  }
  static_cast<void>(::send(connection, kReply, std::char_traits<char>::length(kReply), MSG_NOSIGNAL));
  ::close(connection);
  head_.set_value(received.substr(0, received.find("\r\n\r\n")));
}

}  // namespace redpacket_test
