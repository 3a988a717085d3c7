/*
 * Plays the built game as a separate headless process and judges it by the JSON state it writes at
 * the end. A helper assembles the command, expects exit code 0 and hands back the parsed state.
 * Fixed seeds and frame counts set up each run, and a new temporary folder gives it no earlier
 * save to load.
 */
#include <gtest/gtest.h>

#include <bit>
#include <nlohmann/json.hpp>

#include "support/run_process.h"
#include "support/temp_dir.h"

namespace {

using test_support::run_command;
using test_support::zubrolo_path;

nlohmann::json run_game(const test_support::TempDir& dir, const std::string& args) {
  const std::string command = zubrolo_path().string() + " --headless --quiet " + args + " --data-dir " +
                              (dir / "data").string() + " --dump-state " + (dir / "state.json").string() + " 2>" +
                              (dir / "stderr.txt").string();
  // EXPECT is used because ASSERT works only in functions returning void. The start of the error
  // output is attached, as the folder is gone after the test.
  EXPECT_EQ(run_command(command), 0) << test_support::read_file(dir / "stderr.txt").substr(0, 2000);
  return nlohmann::json::parse(test_support::read_file(dir / "state.json"));
}

TEST(GameScenarioTest, AutoplayKeepsTheTableWithinTheRules) {
  test_support::TempDir dir;
  const nlohmann::json state = run_game(dir, "--seed 1 --autoplay --frames 20000");
  const int level = state["level"];
  // The level is bounded first because it is used as a shift count below.
  ASSERT_GE(level, 1);
  ASSERT_LE(level, 46);
  // Level 1 gives 1 << 6 = 64 and level 46 gives 1 << 51, which needs the 64-bit type.
  EXPECT_EQ(state["currentTargetNum"].get<std::int64_t>(), std::int64_t{1} << (level + 5));
  EXPECT_GT(state["score"].get<int>(), 0) << "merges happened";
  EXPECT_EQ(state["prefs"].value("Score", -1), state["score"].get<int>());
  // The allowed powers span eleven steps and move up with the level: up to level 6 they are 2^1 to
  // 2^11, and at level 8 they are 2^3 to 2^13.
  const int min_power = std::max(1, level - 5);
  ASSERT_FALSE(state["balls"].empty());
  for (const auto& ball : state["balls"]) {
    const auto num = ball["num"].get<std::int64_t>();
    // Neither fits the checks below: 0 has no bit set, and 1 has exponent 0, under the lowest
    // min_power of 1.
    if (num == 0 || num == 1) continue;  // the special balls
    ASSERT_TRUE(std::has_single_bit(static_cast<std::uint64_t>(num))) << num;
    const int exponent = std::bit_width(static_cast<std::uint64_t>(num)) - 1;
    EXPECT_GE(exponent, min_power) << num << " at level " << level;
    EXPECT_LE(exponent, min_power + 10) << num << " at level " << level;
    EXPECT_GT(ball["position"][1].get<double>(), 0.0) << "a ball fell below the table";
  }
}

// In the sanitizer build this is the long run that must end without a report.
TEST(GameScenarioTest, HundredThousandAutoplayFramesEndCleanly) {
  test_support::TempDir dir;
  const nlohmann::json state = run_game(dir, "--seed 5 --autoplay --frames 100000");
  EXPECT_EQ(state["frame"], 100000);
  EXPECT_GE(state["level"].get<int>(), 1);
}

// Frames 60 and 62 lie on either side of one second at the default step of 1/60 s. The second run
// gets its own folder so that it too is a fresh install.
TEST(GameScenarioTest, FreshInstallShowsTheFirstBallAfterOneSecond) {
  test_support::TempDir dir;
  const nlohmann::json before = run_game(dir, "--seed 3 --frames 60");
  EXPECT_EQ(before["canPlayBallNum"], 30);
  EXPECT_TRUE(before["balls"].empty());
  test_support::TempDir again;
  const nlohmann::json after = run_game(again, "--seed 3 --frames 62");
  EXPECT_EQ(after["level"], 1);
  EXPECT_EQ(after["currentTargetNum"], 64);
  EXPECT_EQ(after["canPlayBallNum"], 29);
  ASSERT_EQ(after["balls"].size(), 1u);
  EXPECT_EQ(after["balls"][0]["state"], "START");
}

}  // namespace
