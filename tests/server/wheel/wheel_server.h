#pragma once
// A zubrolo-server with a fresh database, seeded landings and a settable clock, on a free loopback
// port, and a client that speaks the game's wheel wire: a red-packet login for the id, then
// JSON text plus four zero bytes with no header of the game's own.

#include <httplib.h>

#include <atomic>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

#include "server/redpacket/red_packet_server.h"
#include "server/storage/sqlite_storage.h"
#include "server/zubrolo_server.h"
#include "support/temp_dir.h"

namespace server_test {

class WheelServer {
 public:
  explicit WheelServer(server::WheelPolicy policy = {},
                       std::int64_t now_ms = kChristmasMs + 10LL * 3600 * 1000)
      : now_ms_(now_ms),
        storage_(server::SqliteStorage::open(dir_ / "zubrolo-server.db")),
        http_(options(std::move(policy)), storage_.get()),
        port_(http_.bind("127.0.0.1", 0)) {
    if (!storage_ || port_ <= 0) throw std::runtime_error("wheel server cannot start");
    thread_ = std::thread([this] { http_.listen(); });
  }
  ~WheelServer() {
    http_.stop();
    thread_.join();
  }
  WheelServer(const WheelServer&) = delete;
  WheelServer& operator=(const WheelServer&) = delete;

  [[nodiscard]] server::SqliteStorage& storage() { return *storage_; }
  void set_now_ms(std::int64_t now_ms) { now_ms_ = now_ms; }

  /// The red-packet id of `device`, the game's wheel `userID`.
  [[nodiscard]] std::int64_t login(const std::string& device = "device-1") const {
    const httplib::Headers headers = {{"gamePackage", "com.example.zubrolo"}, {"deviceudid", device}};
    const httplib::Result result =
        loopback_client(port_).Post("/rp/login/v2", headers, wire("{}"), "application/octet-stream");
    if (!result || result->status != 200) throw std::runtime_error("no red-packet login");
    return nlohmann::json::parse(result->body)["id"].get<std::int64_t>();
  }
  /// POSTs `body` as it is to `path`, as the game's wheel does: no header of its own.
  [[nodiscard]] httplib::Result post_raw(const std::string& path, const std::string& body) const {
    return loopback_client(port_).Post(path, body, "application/octet-stream");
  }
  /// POSTs the record `record` to /rp`path` (path starting with "/").
  [[nodiscard]] httplib::Result post(const std::string& path, const nlohmann::json& record) const {
    return post_raw("/rp" + path, wire(record.dump()));
  }
  /// The JSON reply of a 200 to /rp`path`; throws on anything else.
  [[nodiscard]] nlohmann::ordered_json reply(const std::string& path, const nlohmann::json& record) const {
    const httplib::Result result = post(path, record);
    if (!result || result->status != 200) throw std::runtime_error("no 200 from /rp" + path);
    return nlohmann::ordered_json::parse(result->body);
  }
  /// A number of rows that `sql` counts.
  [[nodiscard]] long count(const char* sql) { return count_rows(*storage_, sql); }

 private:
  server::ServerOptions options(server::WheelPolicy policy) {
    server::ServerOptions options;
    options.data_dir = dir_.path();
    options.config_file = dir_ / "GameConfig.json";
    options.wheel.policy = std::move(policy);
    options.wheel.seed = 7;
    options.wheel.now_ms = [this] { return now_ms_.load(); };
    options.red_packets.now_ms = [this] { return now_ms_.load(); };
    return options;
  }

  test_support::TempDir dir_;
  std::atomic<std::int64_t> now_ms_;
  std::unique_ptr<server::SqliteStorage> storage_;
  server::ZubroloServer http_;
  int port_ = -1;
  std::thread thread_;
};

}  // namespace server_test
