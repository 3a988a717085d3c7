/*
 * Runs the game's executable as a child process and checks its command line from outside: the exit
 * code, the snapshot, the log file and the text on stderr. One test covers a good headless run,
 * the others options that must be refused with code 2 and the usage text. Each test works in its
 * own temporary folder, so nothing carries over between runs.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/run_process.h"
#include "support/temp_dir.h"

namespace {

using test_support::run_command;
using test_support::zubrolo_path;

TEST(ZubroloRunTest, HeadlessRunWritesItsSnapshot) {
  test_support::TempDir dir;
  const std::string command = zubrolo_path().string() + " --headless --quiet --frames 120 --seed 1 --data-dir " +
                              (dir / "data").string() + " --dump-state " + (dir / "state.json").string() +
                              " --log " + (dir / "log.txt").string() + " 2>" + (dir / "stderr.txt").string();
  ASSERT_EQ(run_command(command), 0) << test_support::read_file(dir / "stderr.txt");
  const auto state = nlohmann::json::parse(test_support::read_file(dir / "state.json"));
  EXPECT_EQ(state["frame"], 120);
  // The first frame is at time 0, so 120 frames advance the clock 119 times by 1/60 s, to about
  // 1.983 s.
  EXPECT_NEAR(state["time"].get<double>(), 119.0 / 60.0, 1e-9);
  EXPECT_TRUE(state["prefs"].is_object());
  EXPECT_NE(test_support::read_file(dir / "log.txt").find("zubrolo started"), std::string::npos);
  EXPECT_EQ(test_support::read_file(dir / "stderr.txt").find("zubrolo started"), std::string::npos)
      << "--quiet leaves plain messages to the log file";
  EXPECT_TRUE(std::filesystem::exists(dir / "data" / "prefs.db"));
}

TEST(ZubroloRunTest, BadOptionsGiveTheUsageAndExitCode2) {
  test_support::TempDir dir;
  // Each entry goes into the shell command as it stands, so its spaces separate arguments. They
  // cover an unknown option, a missing value, malformed or negative values and paths that do not
  // exist.
  for (const char* args :
       {"--bogus", "--frames", "--screen 12", "--frame-dt -1",
        "--headless --frames 1 --input /nonexistent/in.txt",
        "--headless --frames 1 --resources /nonexistent/folder", "--headless --start-time 2026-12-24"}) {
    const std::string command = zubrolo_path().string() + " " + args + " 2>" + (dir / "err.txt").string();
    EXPECT_EQ(run_command(command), 2) << args;
    EXPECT_NE(test_support::read_file(dir / "err.txt").find("usage: zubrolo"), std::string::npos) << args;
  }
}

TEST(ZubroloRunTest, ALandscapeScreenIsRefusedSayingWhy) {
  test_support::TempDir dir;
  const std::string command =
      zubrolo_path().string() + " --headless --frames 1 --screen 1920x1080 2>" + (dir / "err.txt").string();
  EXPECT_EQ(run_command(command), 2);
  const std::string err = test_support::read_file(dir / "err.txt");
  // 1920 / 1080 is about 1.78, far above the limit of 0.75. The message has to name the size as
  // given, and the usage still follows it.
  EXPECT_NE(err.find("1920x1080 is wider than 3:4"), std::string::npos) << err;
  EXPECT_NE(err.find("usage: zubrolo"), std::string::npos) << err;
}

}  // namespace
