// The red-packet loop end to end: the headless game with autoplay against the reference server,
// checked in the server's database and in the game's snapshot.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "server/server_process.h"
#include "support/paths.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

namespace {

/// One whole-number answer of `sql` on the server's database.
std::int64_t query(const std::filesystem::path& database, const std::string& sql) {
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
class RedPacketLoopTest : public ::testing::Test {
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
  [[nodiscard]] static std::int64_t fen(const nlohmann::json& snapshot) {
    return std::llround(snapshot["redpacket"]["balance"].get<double>() * 100.0);
  }

  test_support::TempDir dir_;
  std::optional<server_test::ServerProcess> server_;
};

TEST_F(RedPacketLoopTest, AutoplayEarnsPacketsThatTheServerAndTheGameAgreeOn) {
  // A headless run is far faster than the server's clock: no gap between packets.
  serve({{"grantOdds", 1.0}, {"minSecondsBetweenPackets", 0}, {"dailyPacketCap", 1000}});
  const nlohmann::json snapshot = play(20000, "--autoplay");
  const nlohmann::json& red = snapshot["redpacket"];
  ASSERT_TRUE(red["loggedIn"].get<bool>()) << red.dump();
  EXPECT_EQ(server("SELECT COUNT(*) FROM rp_players"), 1);
  EXPECT_EQ(server("SELECT id FROM rp_players"), red["playerId"].get<std::int64_t>());
  const std::int64_t credited = server("SELECT COUNT(*) FROM rp_packets WHERE state = 'credited'");
  EXPECT_GE(credited, 3) << "the loop went round more than once";
  EXPECT_EQ(red["openAllCount"].get<std::int64_t>(), credited) << "every credited packet was shown";
  EXPECT_EQ(server("SELECT balance_fen FROM rp_players"), fen(snapshot))
      << "the game shows the server's balance";
  EXPECT_EQ(server("SELECT SUM(amount_fen) FROM rp_packets WHERE state = 'credited'"), fen(snapshot))
      << "no packet credited twice";
  EXPECT_FALSE(red["windows"]["haveOpen"].get<bool>() && red["windows"]["waitOpen"].get<bool>());
}

// Screen points of the 1080x1920 layout (origin bottom-left): the corner's get-cash button, the
// withdraw button of the balance window, and the form's three fields and submit button.
constexpr const char* kWithdrawalScript =
    "30 down 943 1525\n31 up 943 1525\n"
    "80 down 540 650\n81 up 540 650\n"
    "130 down 700 1180\n131 up 700 1180\n133 text 张三\n"
    "140 down 700 1050\n141 up 700 1050\n143 text zhang@example.com\n"
    "150 down 700 920\n151 up 700 920\n153 text 1380013800\n154 text 9\n155 key Backspace\n156 text 0\n"
    "160 down 540 640\n161 up 540 640\n";

TEST_F(RedPacketLoopTest, AWithdrawalTypedIntoTheFormIsStored) {
  serve({{"grantOdds", 1.0},
         {"minSecondsBetweenPackets", 0},
         {"dailyPacketCap", 1},
         {"cashLimitYuan", 1},
         {"firstPacketFen", {100, 100}}});
  const nlohmann::json earned = play(4000, "--autoplay");
  ASSERT_EQ(fen(earned), 100) << earned["redpacket"].dump();
  ASSERT_FALSE(earned["redpacket"]["pending"].get<bool>());

  std::ofstream(dir_ / "withdraw.txt") << kWithdrawalScript;
  const nlohmann::json after = play(300, "--lang zh-Hans --input " + (dir_ / "withdraw.txt").string());
  EXPECT_EQ(server("SELECT COUNT(*) FROM rp_withdrawals"), 1);
  EXPECT_EQ(server("SELECT amount_fen FROM rp_withdrawals"), 100);
  EXPECT_EQ(server("SELECT balance_fen FROM rp_players"), 0);
  EXPECT_EQ(fen(after), 0) << "a full withdrawal leaves nothing";
  EXPECT_TRUE(after["redpacket"]["windows"]["subInfo"].get<bool>()) << after["redpacket"].dump();
}

}  // namespace
