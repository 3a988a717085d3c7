#pragma once
// The command line of zubrolo-server: where it listens, where it keeps its data, which
// configuration file it serves.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace server {

struct ServerOptions {
  /// Loopback unless the operator asks for more.
  std::string host = "127.0.0.1";
  /// The port the game's built-in addresses name; 0 picks a free one.
  int port = 18620;
  std::filesystem::path data_dir;
  /// Served at /config/{version}, read afresh on every request.
  std::filesystem::path config_file;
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
