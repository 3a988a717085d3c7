/*
 * Turns the command line into a ServerOptions in two stages. parse_server_options fills in the
 * defaults, then checks and stores one argument after another without opening the files they name.
 * load_option_files must follow it: it reads the policy and TLS files and puts their contents into
 * the same object. In both stages a problem comes back as text, empty for success, and the first
 * one ends the work.
 */
#include "server/server_options.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <variant>

namespace server {
namespace {

constexpr int kMostWorkers = 256;
constexpr int kMostConnections = 65535;
// About ten years either way.
constexpr int kMostClockOffset = 10 * 366 * 24 * 3600;

// Accepts the text only when the whole of it is a decimal integer from `lowest` to `highest`, both
// included. from_chars skips no spaces and takes no plus sign, so " 80" and "+80" are refused.
std::optional<int> parse_number(std::string_view text, int lowest, int highest) {
  int number = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // A value too large for int is reported in `error`. Trailing characters leave `end` short of the
  // text's end: "80x" stops after 80 and is refused.
  if (error != std::errc{} || end != text.data() + text.size() || number < lowest || number > highest)
    return std::nullopt;
  return number;
}

// Fills the option `name` from `value`; returns the error, empty when accepted.
std::string apply_option(ServerOptions& options, std::string_view name, std::string_view value) {
  // An empty path later means that the option was not given, so without this check an empty
  // --policy would quietly keep the built-in policy.
  if (value.empty()) return fmt::format("{} needs a non-empty value", name);
  if (name == "--host") {
    options.host = value;
  } else if (name == "--port") {
    const std::optional<int> port = parse_number(value, 0, 65535);
    if (!port) return fmt::format("--port needs a number from 0 to 65535, not \"{}\"", value);
    options.port = *port;
  } else if (name == "--workers") {
    const std::optional<int> workers = parse_number(value, 1, kMostWorkers);
    if (!workers)
      return fmt::format("--workers needs a number from 1 to {}, not \"{}\"", kMostWorkers, value);
    options.workers = *workers;
  } else if (name == "--connections-per-address") {
    const std::optional<int> most = parse_number(value, 1, kMostConnections);
    if (!most)
      return fmt::format("--connections-per-address needs a number from 1 to {}, not \"{}\"",
                         kMostConnections, value);
    // The range check above keeps the number between 1 and 65535, so the cast to unsigned cannot
    // change it.
    options.limits.connections_per_address = static_cast<unsigned>(*most);
  } else if (name == "--data-dir") {
    options.data_dir = value;
  } else if (name == "--clock-offset") {
    // The bound is 10 * 366 * 86400 = 316,224,000 seconds, which fits an int.
    const std::optional<int> offset = parse_number(value, -kMostClockOffset, kMostClockOffset);
    if (!offset)
      return fmt::format("--clock-offset needs seconds from {} to {}, not \"{}\"", -kMostClockOffset,
                         kMostClockOffset, value);
    options.clock_offset_seconds = *offset;
  } else if (name == "--policy") {
    options.policy_file = value;
  } else if (name == "--tls-cert") {
    options.tls_certificate_file = value;
  } else if (name == "--tls-key") {
    options.tls_key_file = value;
  } else {
    // Only --config is left, because the caller passes on only names that takes_value() accepts. A
    // name added there without a branch here would overwrite the configuration file.
    options.config_file = value;
  }
  return {};
}

// Must list the same names as the branches of apply_option(); a name absent here is reported as
// unknown.
bool takes_value(std::string_view name) {
  return name == "--host" || name == "--port" || name == "--data-dir" || name == "--config" ||
         name == "--workers" || name == "--connections-per-address" || name == "--policy" ||
         name == "--clock-offset" || name == "--tls-cert" || name == "--tls-key";
}

// The whole of `file`, or nullopt when it cannot be read or is empty.
std::optional<std::string> read_file(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  // Inserting a stream buffer that yields no characters sets the fail state, so an empty file
  // fails here like an unreadable one.
  if (!in || !(text << in.rdbuf()) || text.str().empty()) return std::nullopt;
  return text.str();
}

}  // namespace

// A repeated option overwrites the earlier value, so the last one wins. --help only sets a flag
// and reading goes on, so a bad argument after it is still reported.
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
      // `++i` consumes the value, so the loop goes on at the next name. The value is taken
      // whatever it starts with: this lets `--clock-offset -3600` through, but also makes `--host
      // --port` set the host to "--port".
      parsed.error = apply_option(parsed.options, arg, args[++i]);
    }
  }
  const ServerOptions& options = parsed.options;
  // Checked after the loop because the two options may come in either order; the test is true when
  // exactly one of the paths is empty.
  if (parsed.error.empty() && options.tls_certificate_file.empty() != options.tls_key_file.empty())
    parsed.error = "--tls-cert and --tls-key go together";
  return parsed;
}

// After an error `options` may be partly filled, for example with the red-packet policy when the
// wheel policy was refused, so the caller must not run with it.
std::string load_option_files(ServerOptions& options) {
  if (!options.policy_file.empty()) {
    std::variant<RedPacketPolicy, std::string> policy = load_red_packet_policy(options.policy_file);
    if (const auto* why = std::get_if<std::string>(&policy)) return fmt::format("--policy {}", *why);
    options.red_packets.policy = std::get<RedPacketPolicy>(std::move(policy));
    // Both loaders get the same file, and each one's result goes to its own endpoint group's
    // setup.
    std::variant<WheelPolicy, std::string> wheel = load_wheel_policy(options.policy_file);
    if (const auto* why = std::get_if<std::string>(&wheel)) return fmt::format("--policy {}", *why);
    options.wheel.policy = std::get<WheelPolicy>(std::move(wheel));
  }
  // Testing the certificate path alone is enough, since parsing refuses one TLS path without the
  // other.
  if (options.tls_certificate_file.empty()) return {};
  std::optional<std::string> certificate = read_file(options.tls_certificate_file);
  std::optional<std::string> key = read_file(options.tls_key_file);
  if (!certificate)
    return fmt::format("--tls-cert {}: cannot be read", options.tls_certificate_file.string());
  if (!key) return fmt::format("--tls-key {}: cannot be read", options.tls_key_file.string());
  // read_file() never returns an empty text, so TlsKeys::on() is true from here.
  options.tls = TlsKeys{std::move(*certificate), std::move(*key)};
  return {};
}

// A variable that is set but empty counts as unset. The last fallback is relative to the working
// directory.
std::filesystem::path default_data_dir() {
  const char* data_home = std::getenv("XDG_DATA_HOME");
  if (data_home && *data_home) return std::filesystem::path(data_home) / "zubrolo-server";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "zubrolo-server";
  return "zubrolo-server-data";
}

std::filesystem::path default_config_file() { return ZUBROLO_DEFAULT_CONFIG_FILE; }

// The worker and connection defaults come from fresh option objects and follow the header by
// themselves; the default host, port and clock offset are written out in the text and must be
// changed along with it.
std::string server_usage() {
  return fmt::format(
      "usage: zubrolo-server [--host HOST] [--port PORT] [--data-dir DIR] [--config FILE] [--workers N]\n"
      "                      [--connections-per-address N] [--policy FILE] [--clock-offset SECONDS]\n"
      "                      [--tls-cert FILE --tls-key FILE]\n"
      "  --host HOST      address to listen on (default 127.0.0.1)\n"
      "  --port PORT      port to listen on, 0 picks a free one (default 18620)\n"
      "  --data-dir DIR   folder of the server database (default {})\n"
      "  --config FILE    game configuration served at /config/VERSION (default {})\n"
      "  --workers N      threads that answer requests, 1 to {} (default {})\n"
      "  --connections-per-address N\n"
      "                   open connections one client address may hold (default {}; raise it behind\n"
      "                   a proxy or a carrier's shared address)\n"
      "  --policy FILE    red-packet and wheel policy, JSON (default: the built-in policy)\n"
      "  --clock-offset SECONDS\n"
      "                   run the server's clock this far ahead of the system clock, behind when\n"
      "                   negative (default 0): its days, daily caps and sign-ins follow it\n"
      "  --tls-cert FILE --tls-key FILE\n"
      "                   serve HTTPS with this certificate chain and private key (PEM)\n",
      default_data_dir().string(), default_config_file().string(), kMostWorkers, ServerOptions{}.workers,
      FrontLimits{}.connections_per_address);
}

}  // namespace server
