// zubrolo-server: the reference server of the game's configuration host, privacy page and report
// hosts, with the database that the endpoint groups keep their records in.

#include <fmt/format.h>

#include <csignal>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/log/log.h"
#include "server/server_options.h"
#include "server/stop_signals.h"
#include "server/storage/sqlite_storage.h"
#include "server/zubrolo_server.h"

namespace {

constexpr std::string_view kDatabaseName = "zubrolo-server.db";

bool make_data_dir(const std::filesystem::path& dir) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (!error) return true;
  engine::Log::error(fmt::format("cannot create the data folder {}: {}", dir.string(), error.message()));
  return false;
}

// Returns the exit code: 1 when the folder, database or port cannot be had or serving ends
// unexpectedly, 0 after a requested stop. `storage` is declared before `http`, which gets its raw
// pointer, so it outlives the server.
int run(const server::ServerOptions& options) {
  if (!make_data_dir(options.data_dir)) return 1;
  const auto storage = server::SqliteStorage::open(options.data_dir / kDatabaseName);
  if (!storage) return 1;
  server::ZubroloServer http(options, storage.get());
  // With --port 0 the port in use differs from the one asked for, so the printed address uses the
  // returned one.
  const int port = http.bind(options.host, options.port);
  if (port < 0) return 1;
  std::cout << "listening on " << server::server_base_url(options.host, port, options.tls.on()) << std::endl;
  engine::Log::message(fmt::format("serving {} at /config/{{version}}, reports at /event and /MusicError, "
                                   "red packets and the lucky wheel under /rp/, data in {}",
                                   options.config_file.string(), options.data_dir.string()));
  // Declared after `http`, so that its destructor joins the waiting thread before the server that
  // the callback stops is destroyed.
  const server::StopSignalWaiter signals([&http](int signal) {
    engine::Log::message(fmt::format("{}: stopping", signal == SIGINT ? "SIGINT" : "SIGTERM"));
    http.stop();
  });
  if (!http.listen()) {
    engine::Log::error("the server stopped serving unexpectedly");
    return 1;
  }
  engine::Log::message("stopped");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Threads inherit the signal mask, so this precedes anything that may start one; an unblocked
  // thread would let SIGTERM end the process without http.stop().
  server::block_stop_signals();
  // Writing to a connection whose client has gone then fails with an error instead of ending the
  // process.
  std::signal(SIGPIPE, SIG_IGN);
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const server::ParsedOptions parsed = server::parse_server_options(args);
  // Errors come before help: `--help --bogus` prints the error and exits with 2.
  if (!parsed.error.empty()) {
    std::cerr << "zubrolo-server: " << parsed.error << "\n" << server::server_usage();
    return 2;
  }
  if (parsed.show_help) {
    std::cout << server::server_usage();
    return 0;
  }
  server::ServerOptions options = parsed.options;
  if (const std::string why = server::load_option_files(options); !why.empty()) {
    std::cerr << "zubrolo-server: " << why << "\n";
    return 2;
  }
  return run(options);
}
