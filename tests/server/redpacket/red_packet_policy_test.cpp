/*
 * Checks how red-packet policy JSON becomes either a RedPacketPolicy or an error text, the two
 * alternatives of the variant that both the parser and the file loader return. The tests assert
 * which alternative they hold before calling std::get, which would throw on the other one.
 * Accepted input is compared field by field with the defaults or the given values, while refused
 * input has to name the key or file at fault.
 */
#include "server/redpacket/red_packet_policy.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.h"

namespace {

using server::RedPacketPolicy;

TEST(RedPacketPolicyTest, AnEmptyObjectKeepsEveryDefault) {
  const auto policy = server::parse_red_packet_policy("{}");
  ASSERT_TRUE(std::holds_alternative<RedPacketPolicy>(policy));
  const RedPacketPolicy& read = std::get<RedPacketPolicy>(policy);
  EXPECT_EQ(read.cash_limit_yuan, 100);
  EXPECT_EQ(read.first_packet_fen.least, 30);
  EXPECT_EQ(read.first_packet_fen.most, 100);
  EXPECT_EQ(read.packet_fen.least, 1);
  EXPECT_EQ(read.packet_fen.most, 30);
  EXPECT_DOUBLE_EQ(read.grant_odds, 0.6);
  EXPECT_EQ(read.min_seconds_between_packets, 10);
  EXPECT_EQ(read.daily_packet_cap, 50);
  EXPECT_TRUE(read.packages.empty());
}

// The expected values all differ from the defaults, so a key that was ignored would show up here.
// Zero seconds between packets is accepted, though -1 is refused below.
TEST(RedPacketPolicyTest, EveryKeyIsRead) {
  const auto policy = server::parse_red_packet_policy(
      R"({"cashLimitYuan":30,"firstPacketFen":[50,60],"packetFen":[2,3],"grantOdds":0.25,)"
      R"("minSecondsBetweenPackets":0,"dailyPacketCap":5,"packages":["com.example.a","com.example.b"]})");
  ASSERT_TRUE(std::holds_alternative<RedPacketPolicy>(policy));
  const RedPacketPolicy& read = std::get<RedPacketPolicy>(policy);
  EXPECT_EQ(read.cash_limit_yuan, 30);
  EXPECT_EQ(read.first_packet_fen.least, 50);
  EXPECT_EQ(read.first_packet_fen.most, 60);
  EXPECT_EQ(read.packet_fen.most, 3);
  EXPECT_DOUBLE_EQ(read.grant_odds, 0.25);
  EXPECT_EQ(read.min_seconds_between_packets, 0);
  EXPECT_EQ(read.daily_packet_cap, 5);
  EXPECT_EQ(read.packages, (std::vector<std::string>{"com.example.a", "com.example.b"}));
}

TEST(RedPacketPolicyTest, ABadPolicySaysWhichKeyIsWrong) {
  // Each row breaks one rule, such as an unknown key, a quoted number, a fraction of a fen or odds
  // outside 0 to 1. The range [100,30] fails because its least is above its most.
  const std::pair<const char*, const char*> cases[] = {
      {"[]", "not a JSON object"},
      {"{", "not a JSON object"},
      {R"({"cashLimit":100})", "cashLimit"},
      {R"({"cashLimitYuan":0})", "cashLimitYuan"},
      {R"({"cashLimitYuan":1.5})", "cashLimitYuan"},
      {R"({"cashLimitYuan":"100"})", "cashLimitYuan"},
      {R"({"firstPacketFen":[100,30]})", "firstPacketFen"},
      {R"({"firstPacketFen":[0,30]})", "firstPacketFen"},
      {R"({"packetFen":[1]})", "packetFen"},
      {R"({"packetFen":[0.5,1]})", "packetFen"},
      {R"({"grantOdds":1.5})", "grantOdds"},
      {R"({"grantOdds":-0.1})", "grantOdds"},
      {R"({"minSecondsBetweenPackets":-1})", "minSecondsBetweenPackets"},
      {R"({"dailyPacketCap":true})", "dailyPacketCap"},
      {R"({"packages":"com.example.a"})", "packages"},
      {R"({"packages":[""]})", "packages"},
  };
  for (const auto& [text, key] : cases) {
    const auto policy = server::parse_red_packet_policy(text);
    ASSERT_TRUE(std::holds_alternative<std::string>(policy)) << text;
    // Only the key has to occur in the message, so the rest of the wording can change freely.
    EXPECT_NE(std::get<std::string>(policy).find(key), std::string::npos)
        << text << ": " << std::get<std::string>(policy);
  }
}

TEST(RedPacketPolicyTest, AFileThatCannotBeReadNamesTheFile) {
  test_support::TempDir dir;
  const auto missing = server::load_red_packet_policy(dir / "missing.json");
  ASSERT_TRUE(std::holds_alternative<std::string>(missing));
  EXPECT_NE(std::get<std::string>(missing).find("missing.json"), std::string::npos);
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before it is loaded.
  std::ofstream(dir / "policy.json") << R"({"cashLimitYuan":5})";
  const auto read = server::load_red_packet_policy(dir / "policy.json");
  ASSERT_TRUE(std::holds_alternative<RedPacketPolicy>(read));
  EXPECT_EQ(std::get<RedPacketPolicy>(read).cash_limit_yuan, 5);
}

}  // namespace
