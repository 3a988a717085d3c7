/*
 * Launches the real game against a real server process and reads the game's state dump to see
 * whether the served configuration took effect. SetUp prepares three things in order: the served
 * file, the server on a free port, and an overlay whose AppConfig points to that port. Each launch
 * names a data folder, which stands for one installation; reusing the name keeps its saved
 * preferences.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "server_process.h"
#include "support/paths.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

namespace {

// The game, pointed at a reference server on a free port through a resources overlay, shows what
// the served configuration says.
class GameAgainstServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const nlohmann::json group = nlohmann::json::parse(test_support::read_file(built_in("GameConfig/GameConfig")));
    served_ = group;
    write_served(true);
    // Port 0 lets the system choose a free port, so the real one is known only after the start and
    // is read back from the process.
    server_.emplace(std::vector<std::string>{"--port", "0", "--data-dir", (dir_ / "server").string(), "--config",
                                             (dir_ / "served.json").string()});
    const std::optional<int> port = server_->listening_port();
    ASSERT_TRUE(port) << "the server did not start";
    std::string app_config = test_support::read_file(built_in("AppConfig"));
    const std::string address = "127.0.0.1:18620";
    for (std::size_t at = app_config.find(address); at != std::string::npos; at = app_config.find(address))
      app_config.replace(at, address.size(), "127.0.0.1:" + std::to_string(*port));
    std::filesystem::create_directories(dir_ / "overlay" / "Configs");
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before a game can read it.
    std::ofstream(dir_ / "overlay" / "Configs" / "AppConfig.json") << app_config;
  }

  static std::filesystem::path built_in(const std::string& name) {
    return test_support::source_dir() / "resources" / "Configs" / (name + ".json");
  }

  void write_served(bool show_privacy) {
    // Changes all variants alike, so the outcome does not depend on which one the game picks.
    for (auto& variant : served_["configs"]) variant["showPrivacy"] = show_privacy;
    std::ofstream(dir_ / "served.json") << served_.dump();
  }

  // One short real-time launch on `data`; the snapshot at its end.
  nlohmann::json launch(const std::string& data) {
    const std::filesystem::path state = dir_ / (data + ".json");
    const std::string command = test_support::zubrolo_path().string() +
                                " --headless --realtime --quiet --frames 120 --resources " + (dir_ / "overlay").string() +
                                " --data-dir " + (dir_ / data).string() + " --dump-state " + state.string() + " 2>" +
                                (dir_ / "game.log").string();
    // On a failure the start of the game's error output is added to the message.
    EXPECT_EQ(test_support::run_command(command), 0) << test_support::read_file(dir_ / "game.log").substr(0, 2000);
    return nlohmann::json::parse(test_support::read_file(state));
  }

  test_support::TempDir dir_;
  nlohmann::json served_;
  std::optional<server_test::ServerProcess> server_;
};

TEST_F(GameAgainstServerTest, ServedPrivacySwitchDecidesThePromptOncePerInstallation) {
  const nlohmann::json first = launch("player");
  EXPECT_TRUE(first["panels"]["privacyCanvas"].get<bool>()) << "a first launch offers the prompt";
  EXPECT_EQ(first["prefs"].value("first_reg", 0), 1);
  const nlohmann::json second = launch("player");
  EXPECT_FALSE(second["panels"]["privacyCanvas"].get<bool>()) << "a second launch does not";

  // The server keeps running and picks up the rewritten file. The new data folder rules out the
  // once-only rule as the reason for the missing prompt.
  write_served(false);
  const nlohmann::json other = launch("other-player");
  EXPECT_FALSE(other["panels"]["privacyCanvas"].get<bool>()) << "the served file, not the built-in one, decides";
}

}  // namespace
