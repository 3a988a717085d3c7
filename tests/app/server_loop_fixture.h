#pragma once
// The game against the reference server end to end: a server on a free port with an operator's
// policy, the headless game pointed at it through a resources overlay, its snapshot at the end of
// a run and the server's database to check it against.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "server/server_process.h"
#include "support/paths.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

namespace loop_test {

/// One whole-number answer of `sql` on the server's database.
inline std::int64_t query(const std::filesystem::path& database, const std::string& sql) {
  sqlite3* raw = nullptr;
  if (sqlite3_open_v2(database.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(raw);
    ADD_FAILURE() << "cannot open " << database;
    return -1;
  }
  std::int64_t answer = -1;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(raw, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW)
    answer = sqlite3_column_int64(statement, 0);
  else
    ADD_FAILURE() << sql << ": " << sqlite3_errmsg(raw);
  sqlite3_finalize(statement);
  sqlite3_close(raw);
  return answer;
}

// A reference server on a free port with `policy`, and the game pointed at it through a resources
// overlay: the application configuration's address and the served configuration's red-packet one.
class ServerLoopTest : public ::testing::Test {
 protected:
  void serve(const nlohmann::json& policy) {
    std::ofstream(dir_ / "policy.json") << policy.dump();
    const std::string served_template = test_support::read_file(built_in("GameConfig/GameConfig"));
    std::ofstream(dir_ / "served.json") << served_template;
    server_.emplace(std::vector<std::string>{"--port", "0", "--data-dir", (dir_ / "server").string(),
                                             "--config", (dir_ / "served.json").string(), "--policy",
                                             (dir_ / "policy.json").string()});
    const std::optional<int> port = server_->listening_port();
    ASSERT_TRUE(port) << "the server did not start";
    // The server reads the served file at every request: it may carry the port it got.
    std::ofstream(dir_ / "served.json") << with_port(served_template, *port);
    std::filesystem::create_directories(dir_ / "overlay" / "Configs");
    std::ofstream(dir_ / "overlay" / "Configs" / "AppConfig.json")
        << with_port(test_support::read_file(built_in("AppConfig")), *port);
  }

  static std::string with_port(std::string text, int port) {
    const std::string address = "127.0.0.1:18620";
    for (std::size_t at = text.find(address); at != std::string::npos; at = text.find(address, at + 1))
      text.replace(at, address.size(), "127.0.0.1:" + std::to_string(port));
    return text;
  }
  static std::filesystem::path built_in(const std::string& name) {
    return test_support::source_dir() / "resources" / "Configs" / (name + ".json");
  }

  /// A headless run of `frames` on the player's data folder with `options`; the snapshot at its end.
  nlohmann::json play(int frames, const std::string& options) {
    const std::filesystem::path state = dir_ / "state.json";
    const std::string command = "SDL_AUDIODRIVER=dummy " + test_support::zubrolo_path().string() +
                                " --headless --quiet --seed 3 --frames " + std::to_string(frames) +
                                " --resources " + (dir_ / "overlay").string() + " --data-dir " +
                                (dir_ / "player").string() + " --dump-state " + state.string() + " " +
                                options + " 2>" + (dir_ / "game.log").string();
    EXPECT_EQ(test_support::run_command(command), 0)
        << test_support::read_file(dir_ / "game.log").substr(0, 2000);
    return nlohmann::json::parse(test_support::read_file(state));
  }

  [[nodiscard]] std::int64_t server(const std::string& sql) const {
    return query(dir_ / "server" / "zubrolo-server.db", sql);
  }

  test_support::TempDir dir_;
  std::optional<server_test::ServerProcess> server_;
};

}  // namespace loop_test
