#pragma once
// The command line of zubrolo-server: where it listens, where it keeps its data, which
// configuration file it serves.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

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
/// $XDG_DATA_HOME/zubrolo-server, else ~/.local/share/zubrolo-server, else ./zubrolo-server-data.
[[nodiscard]] std::filesystem::path default_data_dir();
/// The game's built-in configuration in this source tree.
[[nodiscard]] std::filesystem::path default_config_file();
/// The usage text, one option a line.
[[nodiscard]] std::string server_usage();

}  // namespace server
