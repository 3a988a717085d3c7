#pragma once
// A zubrolo-server with a fresh database, seeded draws and a settable clock, on a free loopback
// port, and a client that speaks the game's red-packet wire (JSON text plus four zero bytes).

#include <httplib.h>

#include <atomic>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

#include "server/storage/raw_sql.h"
#include "server/storage/sqlite_storage.h"
#include "server/zubrolo_server.h"
#include "support/temp_dir.h"

namespace server_test {

/// The start of 2026-12-25 in China, in milliseconds since 1970.
inline constexpr std::int64_t kChristmasMs = 1'798'128'000'000;

/// `text` as the game sends it.
inline std::string wire(std::string_view text) { return std::string(text) + std::string(4, '\0'); }

/// A client of the server at `port` on 127.0.0.1, with short time-outs.
inline httplib::Client loopback_client(int port) {
  httplib::Client client("127.0.0.1", port);
  client.set_connection_timeout(5);
  client.set_read_timeout(10);
  return client;
}

class RedPacketServer {
 public:
  explicit RedPacketServer(server::RedPacketPolicy policy = {}, server::TlsKeys tls = {})
      : storage_(server::SqliteStorage::open(dir_ / "zubrolo-server.db")),
        http_(options(std::move(policy), std::move(tls)), storage_.get()),
        port_(http_.bind("127.0.0.1", 0)) {
    if (!storage_ || port_ <= 0) throw std::runtime_error("red-packet server cannot start");
    thread_ = std::thread([this] { http_.listen(); });
  }
  ~RedPacketServer() {
    http_.stop();
    thread_.join();
  }
  RedPacketServer(const RedPacketServer&) = delete;
  RedPacketServer& operator=(const RedPacketServer&) = delete;

  [[nodiscard]] int port() const { return port_; }
  [[nodiscard]] server::SqliteStorage& storage() { return *storage_; }
  void advance_seconds(std::int64_t seconds) { now_ms_ += seconds * 1000; }
  [[nodiscard]] std::int64_t now_ms() const { return now_ms_; }

  /// POSTs `body` as it is to `path` from the device `device`.
  [[nodiscard]] httplib::Result post_raw(const std::string& path, const std::string& body,
                                         const std::string& device = "device-1",
                                         const std::string& package = "com.example.zubrolo") const {
    const httplib::Headers headers = {{"gamePackage", package}, {"deviceudid", device}};
    return loopback_client(port_).Post(path, headers, body, "application/octet-stream");
  }
  /// POSTs the record text `json` to /rp/`path`.
  [[nodiscard]] httplib::Result post(const std::string& path, std::string_view json = "{}",
                                     const std::string& device = "device-1") const {
    return post_raw("/rp/" + path, wire(json), device);
  }
  /// The JSON reply of a 200 to /rp/`path`; throws on anything else.
  [[nodiscard]] nlohmann::ordered_json reply(const std::string& path, std::string_view json = "{}",
                                             const std::string& device = "device-1") const {
    const httplib::Result result = post(path, json, device);
    if (!result || result->status != 200) throw std::runtime_error("no 200 from /rp/" + path);
    return nlohmann::ordered_json::parse(result->body);
  }
  /// A number of rows that `sql` counts.
  [[nodiscard]] long count(const char* sql) { return count_rows(*storage_, sql); }

 private:
  server::ServerOptions options(server::RedPacketPolicy policy, server::TlsKeys tls) {
    server::ServerOptions options;
    options.data_dir = dir_.path();
    options.config_file = dir_ / "GameConfig.json";
    options.red_packets.policy = std::move(policy);
    options.red_packets.seed = 7;
    options.red_packets.now_ms = [this] { return now_ms_.load(); };
    options.tls = std::move(tls);
    return options;
  }

  test_support::TempDir dir_;
  std::atomic<std::int64_t> now_ms_{kChristmasMs + 10LL * 3600 * 1000};
  std::unique_ptr<server::SqliteStorage> storage_;
  server::ZubroloServer http_;
  int port_ = -1;
  std::thread thread_;
};

}  // namespace server_test
