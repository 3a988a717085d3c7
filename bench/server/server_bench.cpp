// zubrolo-server under load on loopback: POST /event from 8 clients, over kept connections and
// with a new connection per request, the game's own event reporter posting as fast as it can, and
// red-packet look-ads from 8 players.
// Every answered report is a committed row in the server's SQLite file.

#include <fmt/format.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/log.h"
#include "framework/config/settings.h"
#include "framework/report/event_report.h"
#include "framework/report/report_frame.h"
#include "load_generator.h"
#include "server/storage/sqlite_storage.h"
#include "server/zubrolo_server.h"

namespace {

constexpr int kClients = 8;
constexpr auto kDuration = std::chrono::milliseconds(3000);
constexpr int kGameEvents = 2000;
// Reports in flight at once: a burst of the game's own, within what one address may open.
constexpr int kGameWave = 16;
constexpr const char* kEvent =
    R"({"eventName":"mlp_new_user_shoot_5","properties":{"level":3,"score":1200}})";

std::string post_event(bool keep_alive) {
  const std::vector<std::uint8_t> frame = KavoGames::Net::FrameReport(KavoGames::Net::TextBytes(kEvent));
  return fmt::format(
      "POST /event HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: {}\r\nContent-Type: "
      "application/octet-stream\r\n"
      "Content-Length: {}\r\n\r\n{}",
      keep_alive ? "keep-alive" : "close", frame.size(), std::string(frame.begin(), frame.end()));
}

void print_load(const char* name, int port, bool keep_alive) {
  const bench::LoadResult result =
      bench::run_load({port, kClients, keep_alive, kDuration, post_event(keep_alive), {}});
  std::cout << fmt::format("{}: {:.0f} req/s", name, result.per_second()) << std::endl;
  if (result.failed > 0) std::cerr << fmt::format("{}: {} requests failed", name, result.failed) << std::endl;
}

// look/ad/v2 from 8 players, one client each, as the game sends it: every request finds its player
// and decides on a packet in one transaction (after the first, a pending packet answers at once).
std::string post_look_ad(int player) {
  const std::string body = std::string(R"({"currentPassedID":-1})") + std::string(4, '\0');
  return fmt::format(
      "POST /rp/look/ad/v2 HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: keep-alive\r\n"
      "gamePackage: com.example.zubrolo\r\n"
      "deviceudid: bench-device-{}\r\nContent-Length: {}\r\n\r\n{}",
      player, body.size(), body);
}

void print_look_ad(int port) {
  std::vector<std::string> requests;
  for (int player = 0; player < kClients; ++player) requests.push_back(post_look_ad(player));
  const bench::Load load{port, kClients, true, kDuration, "", requests};
  const bench::LoadResult result = bench::run_load(load);
  std::cout << fmt::format("server_lookad: {:.0f} req/s", result.per_second()) << std::endl;
  if (result.failed > 0) std::cerr << fmt::format("server_lookad: {} requests failed", result.failed) << std::endl;
}

// The game's reporter posts each event on its thread pool and never says when it is done: the rate
// is events stored per second, sent in waves of a few at a time.
void print_game_client(const std::string& base_url, server::Storage& storage) {
  KavoGames::Config::Settings settings;
  settings.eventReportUrl = base_url;
  KavoGames::Config::Settings::Install(settings);
  const auto start = std::chrono::steady_clock::now();
  const auto give_up = start + std::chrono::seconds(60);
  std::size_t stored = 0;
  for (std::size_t sent = kGameWave; sent <= kGameEvents && std::chrono::steady_clock::now() < give_up;
       sent += kGameWave) {
    for (int i = 0; i < kGameWave; ++i) KavoGames::Net::EventReport::GetInstance().SendEvent(kEvent);
    while ((stored = storage.reports("event").size()) < sent && std::chrono::steady_clock::now() < give_up)
      std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cout << fmt::format("server_event_game_client: {:.0f} req/s", static_cast<double>(stored) / seconds)
            << std::endl;
}

// A server with default options and a fresh database in a folder of its own, serving on a thread.
class BenchServer {
 public:
  explicit BenchServer(const std::filesystem::path& dir)
      : storage_(server::SqliteStorage::open(dir / "zubrolo-server.db")),
        http_(options(dir), storage_.get()),
        port_(storage_ ? http_.bind("127.0.0.1", 0) : -1) {
    if (port_ > 0) serving_ = std::thread([this] { http_.listen(); });
  }
  ~BenchServer() {
    http_.stop();
    if (serving_.joinable()) serving_.join();
  }
  BenchServer(const BenchServer&) = delete;
  BenchServer& operator=(const BenchServer&) = delete;

  [[nodiscard]] int port() const { return port_; }
  [[nodiscard]] server::Storage& storage() { return *storage_; }

 private:
  static server::ServerOptions options(const std::filesystem::path& dir) {
    server::ServerOptions options;
    options.data_dir = dir;
    return options;
  }

  std::unique_ptr<server::SqliteStorage> storage_;
  server::ZubroloServer http_;
  int port_ = -1;
  std::thread serving_;
};

}  // namespace

int main() {
  engine::Log::set_console(false);
  std::string pattern = (std::filesystem::temp_directory_path() / "zubrolo-server-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 1;
  const std::filesystem::path dir = pattern;
  std::filesystem::create_directories(dir / "load");
  std::filesystem::create_directories(dir / "game");
  bool served = false;
  {
    BenchServer load(dir / "load");
    BenchServer game(dir / "game");
    if (load.port() > 0 && game.port() > 0) {
      print_load("server_event_keepalive", load.port(), true);
      print_load("server_event_connect", load.port(), false);
      print_look_ad(load.port());
      print_game_client(server::server_base_url("127.0.0.1", game.port()), game.storage());
      served = true;
    }
  }
  std::filesystem::remove_all(dir);
  return served ? 0 : 1;
}
