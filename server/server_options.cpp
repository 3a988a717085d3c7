#include "server/server_options.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdlib>
#include <optional>

namespace server {
namespace {

std::optional<int> parse_port(std::string_view text) {
  int port = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  if (error != std::errc{} || end != text.data() + text.size() || port < 0 || port > 65535)
    return std::nullopt;
  return port;
}

// Fills the option `name` from `value`; returns the error, empty when accepted.
std::string apply_option(ServerOptions& options, std::string_view name, std::string_view value) {
  if (value.empty()) return fmt::format("{} needs a non-empty value", name);
  if (name == "--host") {
    options.host = value;
  } else if (name == "--port") {
    const std::optional<int> port = parse_port(value);
    if (!port) return fmt::format("--port needs a number from 0 to 65535, not \"{}\"", value);
    options.port = *port;
  } else if (name == "--data-dir") {
    options.data_dir = value;
  } else {
    options.config_file = value;
  }
  return {};
}

bool takes_value(std::string_view name) {
  return name == "--host" || name == "--port" || name == "--data-dir" || name == "--config";
}

}  // namespace

ParsedOptions parse_server_options(std::span<const std::string_view> args) {
  ParsedOptions parsed;
  parsed.options.data_dir = default_data_dir();
  parsed.options.config_file = default_config_file();
  for (std::size_t i = 0; i < args.size() && parsed.error.empty(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--help" || arg == "-h") {
      parsed.show_help = true;
    } else if (!takes_value(arg)) {
      parsed.error = fmt::format("unknown option \"{}\"", arg);
    } else if (i + 1 == args.size()) {
      parsed.error = fmt::format("{} needs a value", arg);
    } else {
      parsed.error = apply_option(parsed.options, arg, args[++i]);
    }
  }
  return parsed;
}

std::filesystem::path default_data_dir() {
  const char* data_home = std::getenv("XDG_DATA_HOME");
  if (data_home && *data_home) return std::filesystem::path(data_home) / "zubrolo-server";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "zubrolo-server";
  return "zubrolo-server-data";
}

std::filesystem::path default_config_file() { return ZUBROLO_DEFAULT_CONFIG_FILE; }

std::string server_usage() {
  return fmt::format(
      "usage: zubrolo-server [--host HOST] [--port PORT] [--data-dir DIR] [--config FILE]\n"
      "  --host HOST      address to listen on (default 127.0.0.1)\n"
      "  --port PORT      port to listen on, 0 picks a free one (default 18620)\n"
      "  --data-dir DIR   folder of the server database (default {})\n"
      "  --config FILE    game configuration served at /config/VERSION (default {})\n",
      default_data_dir().string(), default_config_file().string());
}

}  // namespace server
