// The zubrolo-server executable as a whole: command line, the "listening on" line, requests over
// loopback and shutdown on a signal.

#include <gtest/gtest.h>
#include <httplib.h>

#include <csignal>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "server_process.h"
#include "support/temp_dir.h"

namespace {

// The first test compares the served body with this text byte for byte. The server therefore has
// to hand out the file as it stands: parsing and printing it again could change the spacing after
// the colons.
constexpr const char* kConfig = R"({"configs": [{"userLabel": "A"}]})";

// Each test gets its own temporary folder with a valid configuration file in it, so what one test
// stores cannot reach another.
class ServerMainTest : public ::testing::Test {
 protected:
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before a test starts a server that reads it.
  ServerMainTest() { std::ofstream(config_file_) << kConfig; }

  // Port "0" lets the system pick a free port, which the test then learns from the server's first
  // line. The "data" folder is only named here; the server has to make it.
  [[nodiscard]] std::vector<std::string> args(const std::string& port = "0") const {
    return {"--port", port, "--data-dir", (dir_ / "data").string(), "--config", config_file_.string()};
  }

  test_support::TempDir dir_;
  // This must stay below dir_, because members are initialised in the order of their declaration
  // and this one is built from dir_.
  std::filesystem::path config_file_ = dir_ / "GameConfig.json";
};

TEST_F(ServerMainTest, ServesOnThePrintedPortAndStopsCleanlyOnEitherSignal) {
  // Both rounds use the same data folder, so the second one also starts on the database that the
  // first one left.
  for (const int signal : {SIGTERM, SIGINT}) {
    server_test::ServerProcess server(args());
    const std::optional<int> port = server.listening_port();
    ASSERT_TRUE(port) << "no \"listening on\" line";
    httplib::Client client("127.0.0.1", *port);
    client.set_read_timeout(10);
    const httplib::Result config = client.Get("/config/1.0.0?t=123");
    ASSERT_TRUE(config) << httplib::to_string(config.error());
    EXPECT_EQ(config->status, 200);
    EXPECT_EQ(config->body, kConfig);
    EXPECT_EQ(client.Get("/privacy")->status, 200);
    EXPECT_EQ(client.Get("/unknown")->status, 404);
    // A process killed by SIGTERM (15) would give 128 + 15 = 143 here, so 0 shows that the server
    // caught the signal and ended by itself.
    EXPECT_EQ(server.stop_with(signal), 0) << "signal " << signal;
  }
  EXPECT_TRUE(std::filesystem::exists(dir_ / "data" / "zubrolo-server.db"))
      << "the database is made in the data folder";
}

TEST_F(ServerMainTest, ATakenPortIsAnErrorNotASharedPort) {
  server_test::ServerProcess first(args());
  const std::optional<int> port = first.listening_port();
  ASSERT_TRUE(port);
  server_test::ServerProcess second(args(std::to_string(*port)));
  // An empty line means that stdout closed without a full line having been printed. The first
  // server is still running at this point and holds the port.
  EXPECT_EQ(second.first_line(), "") << "a second server must not listen on the same port";
  EXPECT_EQ(second.wait_exit(), 1);
  EXPECT_EQ(first.stop_with(SIGTERM), 0);
}

// Exit code 2 stands for a command line that cannot be used and 1 for a failure while starting.
// Help was asked for, so it goes to stdout and exits with 0.
TEST_F(ServerMainTest, BadCommandLinesExitWithUsage) {
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"--port", "99999"}, std::vector<std::string>{"--bogus"}}) {
    server_test::ServerProcess server(bad);
    EXPECT_EQ(server.wait_exit(), 2) << bad[0];
  }
  server_test::ServerProcess help({"--help"});
  EXPECT_NE(help.first_line().find("usage: zubrolo-server"), std::string::npos);
  EXPECT_EQ(help.wait_exit(), 0);
}

TEST_F(ServerMainTest, AnUnusablePolicyOrKeyFileIsAUsageErrorAndAGoodPolicyServes) {
  // Both bad files are well-formed JSON, so it is their values that get them refused, not their
  // syntax.
  std::ofstream(dir_ / "bad-policy.json") << R"({"grantOdds": 2})";
  std::ofstream(dir_ / "bad-wheel.json") << R"({"wheel": {"freeDrawsPerDay": -1}})";
  std::ofstream(dir_ / "policy.json") << R"({"cashLimitYuan": 7})";
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"--policy", (dir_ / "bad-policy.json").string()},
        std::vector<std::string>{"--policy", (dir_ / "bad-wheel.json").string()},
        std::vector<std::string>{"--policy", (dir_ / "missing.json").string()},
        std::vector<std::string>{"--tls-cert", (dir_ / "missing.pem").string(), "--tls-key",
                                 (dir_ / "missing.pem").string()}}) {
    // The bad option is added to a command line that works without it, so nothing else can cause
    // the exit code.
    std::vector<std::string> command = args();
    command.insert(command.end(), bad.begin(), bad.end());
    server_test::ServerProcess server(command);
    EXPECT_EQ(server.wait_exit(), 2) << bad[1];
  }
  std::vector<std::string> command = args();
  command.insert(command.end(), {"--policy", (dir_ / "policy.json").string()});
  server_test::ServerProcess server(command);
  const std::optional<int> port = server.listening_port();
  ASSERT_TRUE(port);
  httplib::Client client("127.0.0.1", *port);
  // The body is JSON followed by four zero bytes. They are added as a counted string because a
  // plain literal would end at its first zero.
  const httplib::Result login =
      client.Post("/rp/login/v2", {{"gamePackage", "p"}, {"deviceudid", "d"}},
                  std::string("{}") + std::string(4, '\0'), "application/octet-stream");
  ASSERT_TRUE(login);
  // The 7 comes from policy.json; the built-in limit is 100.
  EXPECT_NE(login->body.find(R"("cashLimit":7)"), std::string::npos) << login->body;
  EXPECT_EQ(server.stop_with(SIGTERM), 0);
}

// A sign-in an hour before the next midnight in China, and one an hour after it: the clock offset
// moves the server's day, and the second server on the same data sees the next day.
TEST_F(ServerMainTest, TheClockOffsetMovesTheServersDay) {
  constexpr std::int64_t kChinaSeconds = 8 * 3600;
  constexpr std::int64_t kDaySeconds = 24 * 3600;
  const std::int64_t now = std::time(nullptr);
  // The next midnight in China as Unix seconds. With now = 1000000, the local time 1028800 lies in
  // day 11, so day 12 starts at 1036800 local, which is 1008000 in UTC.
  const std::int64_t midnight = ((now + kChinaSeconds) / kDaySeconds + 1) * kDaySeconds - kChinaSeconds;
  const std::string body = R"({"userID":)";
  std::int64_t user = 0;
  // Runs one server at the given offset and returns the sign-in reply, or a short text for what
  // went wrong, which the comparison below then prints. The first call must log in, since later
  // calls reuse the id it leaves in `user`.
  const auto sign_in = [&](std::int64_t offset_seconds, bool log_in) {
    std::vector<std::string> command = args();
    command.insert(command.end(), {"--clock-offset", std::to_string(offset_seconds)});
    server_test::ServerProcess server(command);
    const std::optional<int> port = server.listening_port();
    if (!port) return std::string("no server");
    httplib::Client client("127.0.0.1", *port);
    client.set_read_timeout(10);
    const std::string zeros(4, '\0');
    if (log_in) {
      const httplib::Result login = client.Post("/rp/login/v2", {{"gamePackage", "p"}, {"deviceudid", "d"}},
                                                "{}" + zeros, "application/octet-stream");
      if (!login) return std::string("no login");
      user = nlohmann::json::parse(login->body)["id"].get<std::int64_t>();
    }
    const std::string sign = body + std::to_string(user) + "}" + zeros;
    const httplib::Result first = client.Post("/rp/draw/sign", sign, "application/octet-stream");
    const httplib::Result second = client.Post("/rp/draw/sign", sign, "application/octet-stream");
    // The server has to be gone before the next call opens the same data folder.
    static_cast<void>(server.stop_with(SIGTERM));
    if (!first || !second || first->body != second->body) return std::string("two sign-ins in a day");
    return first->body;
  };
  // The full hour on either side of midnight leaves room for the time the test itself takes.
  EXPECT_EQ(sign_in(midnight - 3600 - now, true), R"({"totalSignCount":1,"isSign":true,"rewardNum":5})");
  EXPECT_EQ(sign_in(midnight + 3600 - now, false), R"({"totalSignCount":2,"isSign":true,"rewardNum":10})");
}

// A path below a regular file can never become a folder, whatever the permissions. The command
// line itself is fine, so the exit code is 1 and not 2.
TEST_F(ServerMainTest, ADataFolderThatCannotBeMadeExitsWithAnError) {
  std::ofstream(dir_ / "occupied") << "a file where the folder should be";
  server_test::ServerProcess server({"--port", "0", "--data-dir", (dir_ / "occupied" / "data").string()});
  EXPECT_EQ(server.wait_exit(), 1);
}

}  // namespace
