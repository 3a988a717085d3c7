// scripts/start-server and scripts/stop-server with this build's server, on a free port.

#include <gtest/gtest.h>
#include <httplib.h>

#include <csignal>
#include <regex>
#include <string>

#include "server_process.h"
#include "support/paths.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

namespace {

// In this /proc entry the state letter follows the program name in parentheses, hence the search
// for ") Z ". An empty text counts as not running.
bool is_running(pid_t pid) {
  const std::string stat = test_support::read_file("/proc/" + std::to_string(pid) + "/stat");
  // An ended process that nobody has reaped yet still has an entry, in state Z.
  return !stat.empty() && stat.find(") Z ") == std::string::npos;
}

class StartServerTest : public ::testing::Test {
 protected:
  // The paths are quoted for the shell, but `args` is not, so that it splits into separate
  // options. Output is appended, so said() returns what all runs of a test have printed so far.
  [[nodiscard]] int run_script(const std::string& script, const std::string& args) const {
    const std::string command = "ZUBROLO_SERVER_BIN='" + server_test::server_executable().string() +
                                "' bash '" + (test_support::source_dir() / "scripts" / script).string() +
                                "' --data-dir '" + data_.string() + "' " + args + " >>'" +
                                (dir_ / "said").string() + "' 2>&1";
    return test_support::run_command(command);
  }
  [[nodiscard]] std::string said() const { return test_support::read_file(dir_ / "said"); }

  test_support::TempDir dir_;
  // The space in the name makes the test fail if a script forgets to quote the folder.
  std::filesystem::path data_ = dir_ / "server data";
};

TEST_F(StartServerTest, StartsInTheBackgroundAndStops) {
  ASSERT_EQ(run_script("start-server", "--port 0"), 0) << said();
  const pid_t pid = std::stoi(test_support::read_file(data_ / "zubrolo-server.pid"));
  EXPECT_TRUE(is_running(pid));
  std::smatch match;
  const std::string text = said();
  ASSERT_TRUE(std::regex_search(text, match, std::regex(R"(listening on http://127\.0\.0\.1:(\d+))")))
      << text;
  httplib::Client client("127.0.0.1", std::stoi(match[1]));
  client.set_read_timeout(10);
  const httplib::Result config = client.Get("/config/1.0.0?t=1");
  ASSERT_TRUE(config);
  EXPECT_EQ(config->status, 200) << "the built-in configuration by default";

  // Starting twice counts as success, but the pid file must still name the first process.
  EXPECT_EQ(run_script("start-server", "--port 0"), 0) << said();
  EXPECT_NE(said().find("already running"), std::string::npos) << said();
  EXPECT_EQ(std::stoi(test_support::read_file(data_ / "zubrolo-server.pid")), pid) << "no second server";

  ASSERT_EQ(run_script("stop-server", ""), 0) << said();
  // Checked right after the script returns, so stop-server has to wait for the process to end and
  // not just send the signal.
  EXPECT_FALSE(is_running(pid)) << said();
  EXPECT_FALSE(std::filesystem::exists(data_ / "zubrolo-server.pid"));
  EXPECT_EQ(run_script("stop-server", ""), 0) << "stopping a stopped server is no error: " << said();
}

TEST_F(StartServerTest, AServerThatCannotStartIsReported) {
  // The server refuses the option with exit code 2, which the script turns into its own 1. No pid
  // file may stay behind, since nothing is running.
  EXPECT_EQ(run_script("start-server", "--port 0 --bogus"), 1) << said();
  EXPECT_NE(said().find("did not start"), std::string::npos) << said();
  EXPECT_FALSE(std::filesystem::exists(data_ / "zubrolo-server.pid"));
}

}  // namespace
