/*
 * Turns argument lists into ParsedOptions and checks the values, the defaults and the error texts,
 * without starting a server. Parsing never throws or exits in these tests: it reports through
 * `error` and `show_help`, and a test looks at `error` before it relies on the options. Parsing
 * only records file names; load_option_files is the later step that turns them into policies and
 * TLS settings.
 */
#include "server/server_options.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "server/zubrolo_server.h"

namespace {

// Lets a test write its arguments as a braced list. The views point at string literals, so they
// stay valid after the call.
server::ParsedOptions parse(std::vector<std::string_view> args) { return server::parse_server_options(args); }

TEST(ServerOptionsTest, DefaultsListenOnLoopbackAtTheGamesPort) {
  const server::ParsedOptions parsed = parse({});
  EXPECT_TRUE(parsed.error.empty()) << parsed.error;
  EXPECT_FALSE(parsed.show_help);
  EXPECT_EQ(parsed.options.host, "127.0.0.1");
  EXPECT_EQ(parsed.options.port, 18620);
  EXPECT_EQ(parsed.options.config_file, server::default_config_file());
  EXPECT_EQ(parsed.options.data_dir, server::default_data_dir());
  EXPECT_EQ(server::default_config_file().filename(), "GameConfig.json");
}

TEST(ServerOptionsTest, ReadsEveryOption) {
  // None of the named paths has to exist, because parsing does not open them. Port 0 is a valid
  // value and is kept as 0.
  const server::ParsedOptions parsed =
      parse({"--host", "::1", "--port", "0", "--data-dir", "/tmp/d", "--config", "/etc/c.json", "--workers", "3",
             "--connections-per-address", "500"});
  ASSERT_TRUE(parsed.error.empty()) << parsed.error;
  EXPECT_EQ(parsed.options.host, "::1");
  EXPECT_EQ(parsed.options.port, 0);
  EXPECT_EQ(parsed.options.data_dir, "/tmp/d");
  EXPECT_EQ(parsed.options.config_file, "/etc/c.json");
  EXPECT_EQ(parsed.options.workers, 3);
  EXPECT_EQ(parsed.options.limits.connections_per_address, 500u);
}

// The values just outside the range, 65536 and -1, are among the bad command lines below.
TEST(ServerOptionsTest, PortBounds) {
  EXPECT_EQ(parse({"--port", "65535"}).options.port, 65535);
  EXPECT_EQ(parse({"--port", "1"}).options.port, 1);
}

TEST(ServerOptionsTest, BadCommandLinesSayWhy) {
  // `said` is only a part of the expected message, so the rest of the wording can change freely.
  struct Case {
    std::vector<std::string_view> args;
    std::string_view said;
  };
  // An empty value and a missing one are different errors. A number must fill the whole argument,
  // so "80x" is refused rather than read as 80, and a bare word is not taken as a port.
  const Case cases[] = {
      {{"--port", "65536"}, "0 to 65535"}, {{"--port", "-1"}, "0 to 65535"},
      {{"--port", "80x"}, "0 to 65535"},   {{"--port", ""}, "non-empty"},
      {{"--port"}, "needs a value"},       {{"--host", ""}, "non-empty"},
      {{"--data-dir"}, "needs a value"},   {{"--verbose"}, "unknown option \"--verbose\""},
      {{"18620"}, "unknown option"},      {{"--workers", "0"}, "1 to 256"},
      {{"--workers", "many"}, "1 to 256"}, {{"--connections-per-address", "0"}, "1 to 65535"},
      {{"--clock-offset", "1.5"}, "--clock-offset needs seconds"},
      {{"--clock-offset", "999999999999"}, "--clock-offset needs seconds"},
  };
  for (const Case& c : cases) {
    const server::ParsedOptions parsed = parse(c.args);
    EXPECT_NE(parsed.error.find(c.said), std::string::npos) << "error was: " << parsed.error;
  }
}

TEST(ServerOptionsTest, TheClockOffsetIsSecondsEitherWay) {
  EXPECT_EQ(parse({}).options.clock_offset_seconds, 0);
  EXPECT_EQ(parse({"--clock-offset", "3600"}).options.clock_offset_seconds, 3600);
  // The leading dash must not make the parser take the value for another option.
  EXPECT_EQ(parse({"--clock-offset", "-86400"}).options.clock_offset_seconds, -86400);
  EXPECT_NE(server::server_usage().find("--clock-offset SECONDS"), std::string::npos);
}

TEST(ServerOptionsTest, HelpIsAskedFor) {
  EXPECT_TRUE(parse({"--help"}).show_help);
  EXPECT_TRUE(parse({"-h"}).show_help);
  EXPECT_NE(server::server_usage().find("--data-dir"), std::string::npos);
}

// An IPv6 address contains colons itself, so without brackets the port could not be told apart
// from it.
TEST(ServerBaseUrlTest, BracketsAnIpv6Host) {
  EXPECT_EQ(server::server_base_url("127.0.0.1", 18620), "http://127.0.0.1:18620");
  EXPECT_EQ(server::server_base_url("::1", 8080), "http://[::1]:8080");
}

// A certificate is of no use without its key, so either option alone is an error.
TEST(ServerOptionsTest, TheTwoTlsFilesGoTogether) {
  EXPECT_FALSE(parse({"--tls-cert", "c.pem"}).error.empty());
  EXPECT_FALSE(parse({"--tls-key", "k.pem"}).error.empty());
  const server::ParsedOptions parsed = parse({"--tls-cert", "c.pem", "--tls-key", "k.pem", "--policy", "p.json"});
  ASSERT_TRUE(parsed.error.empty()) << parsed.error;
  EXPECT_EQ(parsed.options.tls_certificate_file, "c.pem");
  EXPECT_EQ(parsed.options.tls_key_file, "k.pem");
  EXPECT_EQ(parsed.options.policy_file, "p.json");
}

TEST(ServerOptionsTest, WithoutFilesTheBuiltInPolicyAndPlainHttpStay) {
  server::ServerOptions options = parse({}).options;
  // The options are filled in place and the returned text is the error, empty on success.
  EXPECT_TRUE(server::load_option_files(options).empty());
  EXPECT_EQ(options.red_packets.policy.cash_limit_yuan, 100);
  // Compared with a default WheelPolicy, so a new default needs no change here.
  EXPECT_EQ(options.wheel.policy.free_draws_per_day, server::WheelPolicy{}.free_draws_per_day);
  EXPECT_FALSE(options.tls.on());
}

}  // namespace
