// The zubrolo-server executable as a whole: command line, the "listening on" line, requests over
// loopback and shutdown on a signal.

#include <gtest/gtest.h>
#include <httplib.h>

#include <csignal>
#include <fstream>
#include <string>

#include "server_process.h"
#include "support/temp_dir.h"

namespace {

constexpr const char* kConfig = R"({"configs": [{"userLabel": "A"}]})";

class ServerMainTest : public ::testing::Test {
 protected:
  ServerMainTest() { std::ofstream(config_file_) << kConfig; }

  [[nodiscard]] std::vector<std::string> args(const std::string& port = "0") const {
    return {"--port", port, "--data-dir", (dir_ / "data").string(), "--config", config_file_.string()};
  }

  test_support::TempDir dir_;
  std::filesystem::path config_file_ = dir_ / "GameConfig.json";
};

TEST_F(ServerMainTest, ServesOnThePrintedPortAndStopsCleanlyOnEitherSignal) {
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
  EXPECT_EQ(second.first_line(), "") << "a second server must not listen on the same port";
  EXPECT_EQ(second.wait_exit(), 1);
  EXPECT_EQ(first.stop_with(SIGTERM), 0);
}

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
  std::ofstream(dir_ / "bad-policy.json") << R"({"grantOdds": 2})";
  std::ofstream(dir_ / "policy.json") << R"({"cashLimitYuan": 7})";
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"--policy", (dir_ / "bad-policy.json").string()},
        std::vector<std::string>{"--policy", (dir_ / "missing.json").string()},
        std::vector<std::string>{"--tls-cert", (dir_ / "missing.pem").string(), "--tls-key",
                                 (dir_ / "missing.pem").string()}}) {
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
  const httplib::Result login = client.Post("/rp/login/v2", {{"gamePackage", "p"}, {"deviceudid", "d"}},
                                            std::string("{}") + std::string(4, '\0'), "application/octet-stream");
  ASSERT_TRUE(login);
  EXPECT_NE(login->body.find(R"("cashLimit":7)"), std::string::npos) << login->body;
  EXPECT_EQ(server.stop_with(SIGTERM), 0);
}

TEST_F(ServerMainTest, ADataFolderThatCannotBeMadeExitsWithAnError) {
  std::ofstream(dir_ / "occupied") << "a file where the folder should be";
  server_test::ServerProcess server({"--port", "0", "--data-dir", (dir_ / "occupied" / "data").string()});
  EXPECT_EQ(server.wait_exit(), 1);
}

}  // namespace
