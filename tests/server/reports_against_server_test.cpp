#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "server/storage/sqlite_storage.h"
#include "server_process.h"
#include "support/paths.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

namespace {

// The game's data tracker and error reporter against the reference server: with the milestone
// events and the error reports switched on in the served configuration, the server keeps what the
// game reported once that configuration had arrived, and nothing from before.
class ReportsAgainstServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_.emplace(std::vector<std::string>{"--port", "0", "--data-dir", (dir_ / "server").string(), "--config",
                                             (dir_ / "served.json").string()});
    const std::optional<int> port = server_->listening_port();
    ASSERT_TRUE(port) << "the server did not start";
    const std::string here = "127.0.0.1:" + std::to_string(*port);
    nlohmann::json served = nlohmann::json::parse(pointed_at(read_built_in("GameConfig/GameConfig"), here));
    for (auto& variant : served["configs"]) {
      variant["openErrorReport"] = true;
      variant["openDataTracker"] = true;
      variant["OpenMLP"] = true;
    }
    std::ofstream(dir_ / "served.json") << served.dump();
    std::filesystem::create_directories(dir_ / "overlay" / "Configs");
    for (const std::string name : {"AppConfig", "Settings"})
      std::ofstream(dir_ / "overlay" / "Configs" / (name + ".json")) << pointed_at(read_built_in(name), here);
  }

  static std::string read_built_in(const std::string& name) {
    return test_support::read_file(test_support::source_dir() / "resources" / "Configs" / (name + ".json"));
  }
  // `text` with the built-in server address replaced by `address`.
  static std::string pointed_at(std::string text, const std::string& address) {
    const std::string built_in = "127.0.0.1:18620";
    for (std::size_t at = text.find(built_in); at != std::string::npos; at = text.find(built_in, at))
      text.replace(at, built_in.size(), address);
    return text;
  }

  // One real-time launch on the data folder "player" with `extra` options.
  void launch(int frames, const std::string& extra) {
    const std::string command = test_support::zubrolo_path().string() + " --headless --realtime --quiet --frames " +
                                std::to_string(frames) + " --seed 3 " + extra + " --resources " +
                                (dir_ / "overlay").string() + " --data-dir " + (dir_ / "player").string() + " 2>" +
                                (dir_ / "game.log").string();
    ASSERT_EQ(test_support::run_command(command), 0) << test_support::read_file(dir_ / "game.log").substr(0, 2000);
  }

  // The stored reports, read once the server has ended.
  std::vector<server::StoredReport> stored(std::string_view kind) {
    if (server_) {
      EXPECT_EQ(server_->stop_with(SIGTERM), 0);
      server_.reset();
    }
    const auto storage = server::SqliteStorage::open(dir_ / "server" / "zubrolo-server.db");
    if (!storage) return {};
    return storage->reports(kind);
  }

  test_support::TempDir dir_;
  std::optional<server_test::ServerProcess> server_;
};

TEST_F(ReportsAgainstServerTest, TheServerKeepsTheEventsAndErrorsReportedOnceTheConfigurationArrived) {
  launch(900, "--autoplay");
  // A start date that is no date: the game reads it when a rewarded video ends and logs an error.
  engine::Prefs(dir_ / "player").set_string("newUserCreateTime", "not a date");
  const std::string taps = (dir_ / "taps.txt").string();
  // The universal-ball button, pressed twice in case the first press came before the configuration.
  std::ofstream(taps) << "120 down 135 110\n122 up 135 110\n240 down 135 110\n242 up 135 110\n";
  launch(300, "--input " + taps);

  std::vector<std::string> events;
  for (const server::StoredReport& report : stored("event")) {
    const nlohmann::json record = nlohmann::json::parse(report.text, nullptr, false);
    ASSERT_TRUE(record.is_object()) << "an event is a JSON record: " << report.text.substr(0, 200);
    events.push_back(record.value("eventName", ""));
  }
  const auto has = [&events](const std::string& name) { return std::ranges::find(events, name) != events.end(); };
  EXPECT_TRUE(has("KavoDataTracker_Init"));
  EXPECT_TRUE(has("mlp_new_user_shoot_5"));
  EXPECT_TRUE(has("mlp_new_user_shoot_10"));
  EXPECT_FALSE(has("EnterGame")) << "it is tracked before any configuration is known";

  const std::string condition = "\nErrorCondition:PuzzleADManager: newUserCreateTime \"not a date\" is not a date\n";
  std::vector<std::string> reported;
  for (const server::StoredReport& report : stored("error"))
    if (report.text.find(condition) != std::string::npos) reported.push_back(report.text);
  ASSERT_EQ(reported.size(), 1u) << "the error is reported once a run";
  EXPECT_TRUE(reported[0].starts_with("APPIdentifier:")) << reported[0].substr(0, 200);
  EXPECT_NE(reported[0].find("\nErrorStackTrace"), std::string::npos);
}

}  // namespace
