#pragma once
// The command line of zubrolo-server: where it listens, where it keeps its data, which
// configuration file it serves.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "server/redpacket/red_packet_endpoints.h"
#include "server/wheel/wheel_endpoints.h"

namespace server {

/// What one client may take of the server; past a limit a request is refused and its connection closed.
struct FrontLimits {
  /// Every request the game sends is a few kilobytes at most: the decoded body, in bytes.
  std::size_t max_body = std::size_t{4} * 1024 * 1024;
  /// The request line and headers of one request, in bytes.
  std::size_t max_header_block = std::size_t{16} * 1024;
  /// A request's line and headers must arrive within this from the connection's start or the
  /// previous reply on it, however slowly they trickle in.
  std::chrono::seconds header_time{5};
  /// A connection that sends nothing for this long is closed (a keep-alive connection between requests too).
  std::chrono::seconds idle_time{10};
  /// Open connections from one client address, so that one client cannot take every connection.
  unsigned connections_per_address = 32;
  /// Open connections in all.
  unsigned max_connections = 4096;
};

/// The certificate chain and private key (PEM texts) of HTTPS; both empty for plain HTTP.
struct TlsKeys {
  std::string certificate;
  std::string key;

  [[nodiscard]] bool on() const noexcept { return !certificate.empty(); }
};

struct ServerOptions {
  /// Loopback unless the operator asks for more.
  std::string host = "127.0.0.1";
  /// The port the game's built-in addresses name; 0 picks a free one.
  int port = 18620;
  std::filesystem::path data_dir;
  /// Served at /config/{version}, read afresh on every request.
  std::filesystem::path config_file;
  /// Threads that read requests and run the endpoints; idle connections hold none of them.
  int workers = 4;
  FrontLimits limits;
  /// The red-packet and wheel policy file (--policy); empty keeps the built-in defaults.
  std::filesystem::path policy_file;
  /// --clock-offset: the server's clock runs this many seconds ahead of the system clock (behind
  /// when negative), for rehearsing another time of day.
  std::int64_t clock_offset_seconds = 0;
  /// --tls-cert and --tls-key: HTTPS when both are given.
  std::filesystem::path tls_certificate_file;
  std::filesystem::path tls_key_file;
  /// What the files above hold, once load_option_files() has read them.
  RedPacketSetup red_packets;
  WheelSetup wheel;
  TlsKeys tls;
};

/// The outcome of reading the command line: options to run with, a request for help, or an error.
struct ParsedOptions {
  ServerOptions options;
  bool show_help = false;
  /// Why the command line is bad; empty when it is fine.
  std::string error;
};

/// Reads the arguments after the program name; absent options keep the defaults below.
[[nodiscard]] ParsedOptions parse_server_options(std::span<const std::string_view> args);
/// Reads the policy and TLS files that `options` names into it; why one cannot be used, else empty.
[[nodiscard]] std::string load_option_files(ServerOptions& options);
/// $XDG_DATA_HOME/zubrolo-server, else ~/.local/share/zubrolo-server, else ./zubrolo-server-data.
[[nodiscard]] std::filesystem::path default_data_dir();
/// The game's built-in configuration in this source tree.
[[nodiscard]] std::filesystem::path default_config_file();
/// The usage text, one option a line.
[[nodiscard]] std::string server_usage();

}  // namespace server
