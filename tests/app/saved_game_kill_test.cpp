// The saved game and the counters survive the game's end, however it ends: the executable is killed
// mid-play (or quits normally) and started again on the same data folder.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/prefs.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using test_support::zubrolo_path;

// What the store held when the game ended.
struct Stored {
  std::string gameData;
  int canPlayBallNum = 0;
  int level = 0;
  int Score = 0;
  int maxScore = 0;
  int currentPlayerLevel = 0;
};

Stored read_store(const fs::path& data) {
  const engine::Prefs prefs(data);
  return Stored{prefs.get_string("gameData"), prefs.get_int("canPlayBallNum"), prefs.get_int("level"),
                prefs.get_int("Score"),       prefs.get_int("maxScore"),       prefs.get_int("currentPlayerLevel")};
}

std::vector<std::string> game_command(const fs::path& data, const std::string& options) {
  std::vector<std::string> args{zubrolo_path().string(), "--headless", "--quiet", "--data-dir", data.string()};
  std::string option;
  for (std::istringstream in(options); in >> option;) args.push_back(option);
  return args;
}

// Starts the game with its output in `output`; the child's id, or nothing.
std::optional<pid_t> spawn_game(const std::vector<std::string>& args, const fs::path& output) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int result = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (result != 0) return std::nullopt;
  return pid;
}

// Kills the autoplaying game at a random moment of play; true once the store holds a saved game
// of at least two balls written by the killed run.
bool kill_mid_play(const fs::path& data, const fs::path& output, std::mt19937& random, int attempt) {
  std::error_code ignored;
  fs::remove_all(data, ignored);
  const auto pid = spawn_game(game_command(data, "--autoplay --seed 11 --frames 100000000"), output);
  if (!pid) return false;
  // Later attempts wait longer: a slow machine may still be starting.
  std::uniform_int_distribution<int> millis(300, 800 + 700 * attempt);
  std::this_thread::sleep_for(std::chrono::milliseconds(millis(random)));
  kill(*pid, SIGKILL);
  int status = 0;
  waitpid(*pid, &status, 0);
  if (!WIFSIGNALED(status)) return false;
  const std::string text = read_store(data).gameData;
  if (text.empty()) return false;
  const auto saved = nlohmann::json::parse(text, nullptr, false);
  return saved.is_object() && saved.contains("balls") && saved["balls"].size() >= 2;
}

// Starts the game again on `data` for two frames, which restore the saved game and run no physics
// step yet; its snapshot and its log.
std::pair<nlohmann::json, std::string> restart(const test_support::TempDir& dir, const fs::path& data) {
  const std::string command =
      zubrolo_path().string() + " --headless --quiet --frames 2 --seed 3 --data-dir " + data.string() +
      " --dump-state " + (dir / "state.json").string() + " --log " + (dir / "log.txt").string() + " 2>" +
      (dir / "stderr.txt").string();
  EXPECT_EQ(test_support::run_command(command), 0) << test_support::read_file(dir / "stderr.txt").substr(0, 2000);
  return {nlohmann::json::parse(test_support::read_file(dir / "state.json")),
          test_support::read_file(dir / "log.txt")};
}

// The restarted game shows the stored game: every record but the waiting ball, in order and where
// it lay, except records the restore reported as no longer fitting the table (a level change had
// begun when the record was written), and the counters as they were stored.
void expect_restored(const Stored& stored, const nlohmann::json& state, const std::string& log) {
  const nlohmann::json records = nlohmann::json::parse(stored.gameData)["balls"];
  const nlohmann::json& balls = state["balls"];
  std::size_t next = 0;
  for (std::size_t i = 0; i + 1 < records.size(); ++i) {
    const std::string skipped = "Saved game: ball " + std::to_string(i) + " skipped: ";
    if (const auto at = log.find(skipped); at != std::string::npos) {
      const std::string reason = log.substr(at + skipped.size(), log.find('\n', at) - at - skipped.size());
      EXPECT_TRUE(reason.find("outside the table") != std::string::npos ||
                  reason.find("no ball template") != std::string::npos)
          << "record " << i << " skipped: " << reason;
      continue;
    }
    ASSERT_LT(next, balls.size()) << "record " << i << " did not come back";
    const nlohmann::json& ball = balls[next++];
    EXPECT_EQ(std::to_string(ball["num"].get<std::int64_t>()), records[i]["num"].get<std::string>()) << i;
    for (std::size_t axis = 0; axis < 3; ++axis)
      EXPECT_NEAR(ball["position"][axis].get<double>(), records[i]["position"][axis].get<double>(), 1.0e-4)
          << "record " << i << " axis " << axis;
  }
  EXPECT_EQ(next, balls.size()) << "balls that were not in the record";
  const int count = static_cast<int>(records.size());
  EXPECT_EQ(state["canPlayBallNum"], stored.canPlayBallNum < 31 ? 31 - count : 30);
  const nlohmann::json& prefs = state["prefs"];
  EXPECT_EQ(prefs.value("gameData", ""), stored.gameData) << "no new ball was made yet";
  EXPECT_EQ(prefs.value("level", 0), stored.level);
  EXPECT_EQ(prefs.value("Score", 0), stored.Score);
  EXPECT_EQ(prefs.value("maxScore", 0), stored.maxScore);
  EXPECT_EQ(prefs.value("currentPlayerLevel", 0), stored.currentPlayerLevel);
  EXPECT_EQ(state["level"], stored.level > 0 ? std::min(stored.level, 46) : 1) << "0 or none reads as 1";
  EXPECT_EQ(state["score"], stored.Score);
}

TEST(SavedGameKillTest, AGameKilledMidPlayComesBackAsStored) {
  test_support::TempDir dir;
  const fs::path data = dir / "data";
  std::mt19937 random(std::random_device{}());
  bool killed = false;
  for (int attempt = 0; attempt < 8 && !killed; ++attempt)
    killed = kill_mid_play(data, dir / "killed.txt", random, attempt);
  ASSERT_TRUE(killed) << "no kill point found with a saved game; last output:\n"
                      << test_support::read_file(dir / "killed.txt").substr(0, 2000);
  const Stored stored = read_store(data);
  const auto [state, log] = restart(dir, data);
  expect_restored(stored, state, log);
}

TEST(SavedGameKillTest, AGameThatQuitNormallyComesBackAsStored) {
  test_support::TempDir dir;
  const fs::path data = dir / "data";
  const auto pid = spawn_game(game_command(data, "--autoplay --seed 4 --frames 3000"), dir / "played.txt");
  ASSERT_TRUE(pid);
  int status = 0;
  waitpid(*pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << test_support::read_file(dir / "played.txt");
  const Stored stored = read_store(data);
  ASSERT_FALSE(stored.gameData.empty());
  const auto [state, log] = restart(dir, data);
  expect_restored(stored, state, log);
}

}  // namespace
