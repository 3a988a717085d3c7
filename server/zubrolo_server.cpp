/*
 * Wires the endpoint groups into one route table and puts the HTTP front before it. The
 * constructor does all the registration; after that bind() must succeed before listen() serves,
 * and stop() ends it.
 */
#include "server/zubrolo_server.h"

#include <fmt/format.h>

#include "engine/log/log.h"
#include "server/config_endpoint.h"
#include "server/privacy_endpoint.h"
#include "server/redpacket/red_packet_endpoints.h"
#include "server/report_endpoint.h"
#include "server/server_clock.h"
#include "server/wheel/wheel_endpoints.h"

namespace server {

// `front_` takes `routes_` while the table is still empty, and the body fills it afterwards.
// `routes_` must stay declared before `front_`, because members are built in declaration order.
ZubroloServer::ZubroloServer(const ServerOptions& options, Storage* storage)
    : front_(routes_, options.limits, options.workers, options.tls) {
  add_config_endpoint(routes_, options.config_file);
  add_privacy_endpoint(routes_);
  add_report_endpoints(routes_, storage);
  // One clock for every group, unless a test gave a group its own.
  const std::function<std::int64_t()> clock = server_clock(options.clock_offset_seconds);
  // A copy, since the options are const and the clock may have to be filled in.
  RedPacketSetup red_packets = options.red_packets;
  if (!red_packets.now_ms) red_packets.now_ms = clock;
  add_red_packet_endpoints(routes_, storage, red_packets);
  WheelSetup wheel = options.wheel;
  if (!wheel.now_ms) wheel.now_ms = clock;
  add_wheel_endpoints(routes_, storage, wheel);
}

int ZubroloServer::bind(const std::string& host, int port) {
  const int bound = front_.bind(host, port);
  if (bound <= 0) {
    engine::Log::error(fmt::format("cannot listen on {}: the address is taken or not valid here",
                                   server_base_url(host, port)));
    return -1;
  }
  return bound;
}

bool ZubroloServer::listen() { return front_.serve(); }

void ZubroloServer::stop() { front_.stop(); }

std::string server_base_url(const std::string& host, int port, bool https) {
  const char* scheme = https ? "https" : "http";
  if (host.find(':') != std::string::npos) return fmt::format("{}://[{}]:{}", scheme, host, port);
  return fmt::format("{}://{}:{}", scheme, host, port);
}

}  // namespace server
