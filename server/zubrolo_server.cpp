#include "server/zubrolo_server.h"

#include <fmt/format.h>
#include <sys/socket.h>

#include <chrono>
#include <cstddef>
#include <thread>

#include "engine/log/log.h"
#include "server/config_endpoint.h"
#include "server/privacy_endpoint.h"
#include "server/report_endpoint.h"

namespace server {
namespace {

// Every request the game sends is a few kilobytes at most.
constexpr std::size_t kMaxRequestBody = std::size_t{4} * 1024 * 1024;

void log_request(const httplib::Request& request, const httplib::Response& response) {
  engine::Log::message(fmt::format("{} {} {} {} {}B", request.remote_addr, request.method, request.path,
                                   response.status, response.body.size()));
}

// Address reuse lets a restart bind at once; port reuse (cpp-httplib's default) would let a second
// server share the port unnoticed, so it is left off.
void reuse_address_only(socket_t socket) {
  const int yes = 1;
  setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
}

}  // namespace

ZubroloServer::ZubroloServer(const ServerOptions& options, ServerDatabase* database) {
  http_.set_socket_options(reuse_address_only);
  http_.set_payload_max_length(kMaxRequestBody);
  http_.set_logger(log_request);
  add_config_endpoint(http_, options.config_file);
  add_privacy_endpoint(http_);
  add_report_endpoints(http_, database);
}

int ZubroloServer::bind(const std::string& host, int port) {
  const int bound = port == 0 ? http_.bind_to_any_port(host) : (http_.bind_to_port(host, port) ? port : -1);
  if (bound <= 0) {
    engine::Log::error(fmt::format("cannot listen on {}: the address is taken or not valid here",
                                   server_base_url(host, port)));
    return -1;
  }
  bound_ = true;
  return bound;
}

bool ZubroloServer::listen() {
  const bool served = bound_ && http_.listen_after_bind();
  listen_ended_ = true;
  return served;
}

void ZubroloServer::stop() {
  // stop() does nothing before the server runs, so a stop that arrives early waits for it.
  while (bound_ && !listen_ended_ && !http_.is_running())
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  http_.stop();
}

std::string server_base_url(const std::string& host, int port) {
  if (host.find(':') != std::string::npos) return fmt::format("http://[{}]:{}", host, port);
  return fmt::format("http://{}:{}", host, port);
}

}  // namespace server
