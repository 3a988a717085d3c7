/*
 * Gives tests two loopback endpoints: one serves the caller's httplib server from its own thread,
 * the other holds a port that turns connections away. Both let the system pick a free port and
 * read its number back, so no test depends on a fixed one.
 */
#include "engine/net/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace net_test {

LoopbackServer::LoopbackServer(httplib::Server& server, std::string scheme)
    : server_(server), scheme_(std::move(scheme)), port_(server.bind_to_any_port("127.0.0.1")) {
  if (port_ <= 0) throw std::runtime_error("loopback server cannot bind");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  // stop() does nothing until the server runs, so a quick test could otherwise never join it.
  while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
  // stop() makes listen_after_bind() return; joining first would wait for ever.
  server_.stop();
  thread_.join();
}

std::string LoopbackServer::url(const std::string& path, const std::string& host) const {
  return scheme_ + "://" + host + ":" + std::to_string(port_) + path;
}

RefusingPort::RefusingPort() : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  // The zeroed address leaves the port at 0, which asks the system for a free one; getsockname()
  // then overwrites it with the port chosen.
  if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    throw std::runtime_error("cannot reserve a loopback port");
  }
  port_ = ntohs(address.sin_port);
}

RefusingPort::~RefusingPort() { ::close(socket_); }

}  // namespace net_test
