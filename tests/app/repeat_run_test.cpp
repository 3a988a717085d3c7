#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/loopback_server.h"
#include "support/paths.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

namespace {

// The configuration, report and red-packet host of the game, on loopback, answering every request
// after a random delay; it serves two variants of even weight, the second without the privacy prompt.
class SlowHost {
 public:
  explicit SlowHost(bool first_variant_prompts) {
    nlohmann::json group = nlohmann::json::parse(test_support::read_file(built_in("GameConfig/GameConfig")));
    group["configs"][0]["labelRatio"] = 50;
    group["configs"][0]["showPrivacy"] = first_variant_prompts;
    nlohmann::json other = group["configs"][0];
    other["userLabel"] = "B";
    other["showPrivacy"] = false;
    group["configs"].push_back(other);
    // Red packets too go to this host: no host outside the test answers the game.
    for (auto& variant : group["configs"])
      variant["redPacketConfig"]["redPacketServerUrl"] = {"http://127.0.0.1:" + std::to_string(loopback_.port()) + "/rp"};
    const std::string config = group.dump();
    server_.Get("/config/.*", [this, config](const httplib::Request&, httplib::Response& res) {
      pause();
      res.set_content(config, "application/json");
    });
    server_.Post(".*", [this](const httplib::Request&, httplib::Response& res) {
      pause();
      res.set_content("ok", "text/plain");
    });
  }

  /// A resources folder that points the game's configuration and reports at this host.
  void write_overlay(const std::filesystem::path& folder) const {
    std::filesystem::create_directories(folder / "Configs");
    for (const char* name : {"AppConfig", "Settings"}) {
      std::string text = test_support::read_file(built_in(name));
      const std::string address = "127.0.0.1:18620";
      for (std::size_t at = text.find(address); at != std::string::npos; at = text.find(address))
        text.replace(at, address.size(), "127.0.0.1:" + std::to_string(loopback_.port()));
      std::ofstream(folder / "Configs" / (std::string(name) + ".json")) << text;
    }
  }

 private:
  static std::filesystem::path built_in(const std::string& name) {
    return test_support::source_dir() / "resources" / "Configs" / (name + ".json");
  }

  void pause() {
    std::chrono::milliseconds delay{0};
    {
      std::lock_guard lock(mutex_);
      delay = std::chrono::milliseconds(std::uniform_int_distribution<int>(5, 60)(random_));
    }
    std::this_thread::sleep_for(delay);
  }

  std::mutex mutex_;
  std::mt19937 random_{std::random_device{}()};
  httplib::Server server_;
  net_test::LoopbackServer loopback_{server_, "http"};
};

std::vector<std::string> differing_keys(const nlohmann::json& a, const nlohmann::json& b) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : a.items())
    if (!b.contains(key) || b[key] != value) keys.push_back(key);
  for (const auto& [key, value] : b.items())
    if (!a.contains(key)) keys.push_back(key);
  return keys;
}

class RepeatRunTest : public ::testing::Test {
 protected:
  // Serves the game from a new host; `first_variant_prompts` as SlowHost takes it.
  void serve(bool first_variant_prompts) {
    host_.emplace(first_variant_prompts);
    host_->write_overlay(dir_ / "overlay");
  }

  // A headless run on a fresh data folder named `name`; its snapshot.
  nlohmann::json run(const std::string& name, const std::string& args) {
    const std::filesystem::path state = dir_ / (name + ".json");
    const std::filesystem::path log = dir_ / (name + ".log");
    const std::string command = test_support::zubrolo_path().string() + " --headless --quiet " + args +
                                " --resources " + (dir_ / "overlay").string() + " --data-dir " +
                                (dir_ / name).string() + " --dump-state " + state.string() + " 2>" +
                                log.string();
    EXPECT_EQ(test_support::run_command(command), 0) << test_support::read_file(log).substr(0, 2000);
    return nlohmann::json::parse(test_support::read_file(state));
  }

  void write_input(const std::string& name, const std::string& lines) { std::ofstream(dir_ / name) << lines; }

  test_support::TempDir dir_;
  std::optional<SlowHost> host_;
};

TEST_F(RepeatRunTest, TwoRunsWithOneSeedAgainstASlowHostEndAlike) {
  serve(true);
  const std::string args = "--seed 4 --autoplay --frames 900 --start-time 2026-06-01T12:00:00";
  const nlohmann::json first = run("first", args);
  const nlohmann::json second = run("second", args);
  EXPECT_TRUE(first["prefs"].contains("userLabel")) << "a variant was chosen within the run";
  EXPECT_EQ(differing_keys(first, second), std::vector<std::string>{})
      << "the host's delays decided the game";
}

TEST_F(RepeatRunTest, StartTimeBeforeMidnightSeesTheNewDay) {
  serve(false);
  // At 40 s of game time, after midnight, a tap buys the universal ball with a rewarded video,
  // which counts the wheel's video task under today's date.
  write_input("tap.txt", "2400 down 135 110\n2401 up 135 110\n");
  const nlohmann::json state =
      run("midnight",
          "--seed 2 --frames 2500 --start-time 2026-12-24T23:59:30 --input " + (dir_ / "tap.txt").string());
  EXPECT_EQ(state["prefs"].value("newUserCreateTime", ""), "2026/12/24") << "the run started on the old day";
  EXPECT_EQ(state["prefs"].value("AdTaskTime", "").substr(0, 17), "2026-12-25 00:00:")
      << "it ends on the new one";
}

}  // namespace
