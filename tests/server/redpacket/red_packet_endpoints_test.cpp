/*
 * Plays the game's red packet calls against a running server and checks both the replies and what
 * ends up in the database. Money moves in a fixed order: look/ad/v2 may leave a packet pending,
 * cash/v2 credits it to the balance, cash/trigger/v2 withdraws from the balance, and
 * cash/record/v2 returns the last withdrawal. Players are created on first contact and told apart
 * by their device. Several tests race many threads through one step to show that it takes effect
 * once. Others set a policy and move the server's clock to make grants predictable.
 */
#include "server/redpacket/red_packet_endpoints.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "red_packet_server.h"
#include "support/log_capture.h"

namespace {

using nlohmann::ordered_json;
using server_test::RedPacketServer;
using server_test::wire;

// A correctly filled form for one yuan, so a refusal in the tests that use it must come from the
// balance or the limit.
constexpr const char* kWithdrawal =
    R"({"cashNum":1.0,"aliPayAccount":"player@example.com","phoneNumber":"13800138000","realName":"张三"})";
constexpr int kRacers = 20;

// Lists the keys in the order they were received; ordered_json keeps that order, where the plain
// json type would sort them.
std::vector<std::string> keys(const ordered_json& record) {
  std::vector<std::string> names;
  for (const auto& item : record.items()) names.push_back(item.key());
  return names;
}

// Runs `request` on kRacers threads released together; their replies' bodies.
template <class Request>
std::vector<std::string> race(Request request) {
  // Sized before the threads start, so each thread writes only its own element and no lock is
  // needed.
  std::vector<std::string> bodies(kRacers);
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int i = 0; i < kRacers; ++i) {
    threads.emplace_back([&, i] {
      while (!go) std::this_thread::yield();
      const httplib::Result result = request();
      // A failed request leaves a word that is not JSON, so the caller's parse throws and the test
      // fails instead of passing unnoticed.
      bodies[static_cast<std::size_t>(i)] = result && result->status == 200 ? result->body : "failed";
    });
  }
  // The threads spin until this is set, so the requests overlap instead of following the order of
  // creation.
  go = true;
  for (std::thread& thread : threads) thread.join();
  return bodies;
}

// A policy whose first packet is exactly one yuan and whose limit is one yuan: one packet covers
// one withdrawal.
server::RedPacketPolicy one_yuan_policy() {
  server::RedPacketPolicy policy;
  policy.cash_limit_yuan = 1;
  // Amounts are in fen, and 100 fen make one yuan. Equal lower and upper bounds take chance out of
  // the amount.
  policy.first_packet_fen = {100, 100};
  return policy;
}

// Takes the two steps in the order the server demands: the grant first, then the opening that
// credits it. ASSERT leaves only this helper on a failure, so the calling test carries on after
// it.
void earn_first_packet(const RedPacketServer& server, const std::string& device = "device-1") {
  ASSERT_TRUE(server.reply("look/ad/v2", R"({"currentPassedID":-1})", device)["hasRedPacket"].get<bool>());
  ASSERT_TRUE(server.reply("cash/v2", "{}", device).contains("redMoney"));
}

TEST(RedPacketEndpointsTest, LoginAnswersTheGameRecordInItsKeyOrderAndTypes) {
  RedPacketServer server;
  const ordered_json login = server.reply(
      "login/v2",
      R"({"device":"android","deviceidfa":"a1","appversion":"1.0","deviceudid":"device-1",)"
      R"("gamePackage":"com.example.zubrolo","realGamePackage":"com.example.zubrolo","channelId":"7","IMEI":""})");
  EXPECT_EQ(keys(login),
            (std::vector<std::string>{"id", "hasRedPacket", "sumCash", "surplusTurntableNum", "cashLimit"}));
  EXPECT_TRUE(login["id"].is_number_integer());
  EXPECT_GT(login["id"].get<std::int64_t>(), 0);
  // The id has to fit a signed 32-bit integer.
  EXPECT_LE(login["id"].get<std::int64_t>(), 0x7fffffff);
  EXPECT_FALSE(login["hasRedPacket"].get<bool>());
  // A new balance of zero must still be written as a float, 0.0 and not 0.
  EXPECT_TRUE(login["sumCash"].is_number_float());
  EXPECT_EQ(login["cashLimit"], 100);
  EXPECT_EQ(server.count("SELECT COUNT(*) FROM rp_players WHERE idfa = 'a1' AND channel = '7'"), 1);
  // The same device gets its player back although this body is empty of details; another device
  // gets a new one.
  EXPECT_EQ(server.reply("login/v2")["id"], login["id"]);
  EXPECT_NE(server.reply("login/v2", "{}", "device-2")["id"], login["id"]);
}

TEST(RedPacketEndpointsTest, ConcurrentLoginsOfOneDeviceGiveOnePlayer) {
  RedPacketServer server;
  // The device is unknown to the server, so all twenty requests try to create the same player at
  // once.
  const std::vector<std::string> bodies = race([&] { return server.post("login/v2"); });
  for (const std::string& body : bodies)
    EXPECT_EQ(ordered_json::parse(body)["id"], ordered_json::parse(bodies[0])["id"]);
  EXPECT_EQ(server.count("SELECT COUNT(*) FROM rp_players"), 1);
}

TEST(RedPacketEndpointsTest, ALookAdBeforeItsLoginCreatesThePlayerThatTheLoginFinds) {
  RedPacketServer server;
  const ordered_json look = server.reply("look/ad/v2", R"({"currentPassedID":-1})");
  EXPECT_EQ(keys(look), std::vector<std::string>{"hasRedPacket"});
  EXPECT_TRUE(look["hasRedPacket"].get<bool>()) << "a new player's first look-ad is always granted";
  // The packet granted before the login is still pending, and the login reports it.
  EXPECT_TRUE(server.reply("login/v2")["hasRedPacket"].get<bool>());
  EXPECT_EQ(server.count("SELECT COUNT(*) FROM rp_players"), 1);
}

TEST(RedPacketEndpointsTest, ConcurrentOpeningsCreditAPendingPacketOnce) {
  RedPacketServer server;
  ASSERT_TRUE(server.reply("look/ad/v2")["hasRedPacket"].get<bool>());
  const std::vector<std::string> bodies = race([&] { return server.post("cash/v2"); });
  int credited = 0;
  double red_money = 0.0;
  for (const std::string& body : bodies) {
    // The openings that lost the race get a plain notice, which is not JSON and must not be
    // parsed.
    if (body.starts_with("TIPS:")) continue;
    const ordered_json cash = ordered_json::parse(body);
    EXPECT_EQ(keys(cash), (std::vector<std::string>{"redMoney", "sumCash", "hasRedPacket", "isIndulge"}));
    red_money = cash["redMoney"].get<double>();
    ++credited;
  }
  EXPECT_EQ(credited, 1);
  // The bounds of a first packet under the default policy, in yuan.
  EXPECT_GE(red_money, 0.30);
  EXPECT_LE(red_money, 1.00);
  // The balance equals one packet, so the other openings added nothing behind their notices.
  EXPECT_DOUBLE_EQ(server.reply("login/v2")["sumCash"].get<double>(), red_money);
  EXPECT_FALSE(server.reply("login/v2")["hasRedPacket"].get<bool>());
}

TEST(RedPacketEndpointsTest, OpeningWithNothingPendingIsANoticeAndCreditsNothing) {
  RedPacketServer server;
  const httplib::Result result = server.post("cash/v2");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 200);
  EXPECT_TRUE(result->body.starts_with("TIPS:"));
  EXPECT_EQ(result->body.find('{'), std::string::npos);
  EXPECT_EQ(server.reply("login/v2")["sumCash"].get<double>(), 0.0);
}

TEST(RedPacketEndpointsTest, ConcurrentWithdrawalsNeverOverdraw) {
  RedPacketServer server(one_yuan_policy());
  // The balance is now exactly one yuan and each racer asks for one yuan, so a second acceptance
  // would overdraw it.
  earn_first_packet(server);
  const std::vector<std::string> bodies = race([&] { return server.post("cash/trigger/v2", kWithdrawal); });
  int accepted = 0;
  for (const std::string& body : bodies) {
    const ordered_json trigger = ordered_json::parse(body);
    EXPECT_EQ(keys(trigger), (std::vector<std::string>{"isCash", "surplusCash", "uuid", "TIP"}));
    // This holds for refusals too: they report the balance left after the winning withdrawal, not
    // the one they may have hoped for.
    EXPECT_EQ(trigger["surplusCash"].get<double>(), 0.0);
    if (trigger["isCash"].get<bool>()) {
      ++accepted;
      // The game shows the first eight characters of the uuid as part of the order id, so it needs
      // at least that many.
      EXPECT_GE(trigger["uuid"].get<std::string>().size(), 8U);
    } else {
      EXPECT_FALSE(trigger["TIP"].get<std::string>().empty());
    }
  }
  EXPECT_EQ(accepted, 1);
  EXPECT_EQ(server.reply("login/v2")["sumCash"].get<double>(), 0.0);
  const std::vector<server::StoredWithdrawal> kept = server.storage().withdrawals();
  // The single stored row matches the single acceptance; a refused attempt leaves no trace here.
  ASSERT_EQ(kept.size(), 1U);
  EXPECT_EQ(kept[0].amount_fen, 100);
  EXPECT_EQ(kept[0].account, "player@example.com");
  EXPECT_EQ(kept[0].phone, "13800138000");
  EXPECT_EQ(kept[0].real_name, "张三");
}

TEST(RedPacketEndpointsTest, TheBalanceCannotGoBelowZeroEvenInTheDatabase) {
  RedPacketServer server;
  // Creates the row that the update needs; with an empty table the statement would change nothing
  // and succeed.
  static_cast<void>(server.reply("login/v2"));
  // Goes past the endpoints with plain SQL, so the refusal can only come from a constraint of the
  // table itself.
  const bool refused = server.storage().database().with_connection([](sqlite3* connection) {
    return sqlite3_exec(connection, "UPDATE rp_players SET balance_fen = -1", nullptr, nullptr, nullptr) ==
           SQLITE_CONSTRAINT;
  });
  EXPECT_TRUE(refused);
}

TEST(RedPacketEndpointsTest, AWithdrawalUnderTheLimitIsRefusedAsANormalReply) {
  RedPacketServer server;
  // A first packet is worth at most 1.00 yuan, far below the default limit of 100, so the
  // withdrawal has to fail.
  earn_first_packet(server);
  const double balance = server.reply("login/v2")["sumCash"].get<double>();
  const httplib::Result result = server.post("cash/trigger/v2", kWithdrawal);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 200);
  // A reply starting with "TIPS:" is a notice to the game and carries no form result; a refusal
  // must stay ordinary JSON with its reason under TIP.
  EXPECT_EQ(result->body.find("TIPS"), std::string::npos);
  const ordered_json trigger = ordered_json::parse(result->body);
  EXPECT_FALSE(trigger["isCash"].get<bool>());
  EXPECT_DOUBLE_EQ(trigger["surplusCash"].get<double>(), balance);
  EXPECT_EQ(trigger["uuid"], "");
  // The reason tells the player the limit to reach.
  EXPECT_NE(trigger["TIP"].get<std::string>().find("100"), std::string::npos);
  EXPECT_TRUE(server.storage().withdrawals().empty());
}

TEST(RedPacketEndpointsTest, AWronglyFilledFormIsRefusedAsANormalReply) {
  RedPacketServer server(one_yuan_policy());
  // The balance of 1.0 meets the limit of one yuan, so neither can be the reason for the refusals
  // of the badly filled fields below.
  earn_first_packet(server);
  // One fault per form: no account, a phone with 10 digits, no name, a negative amount, and 2.0
  // asked from a balance of 1.0.
  for (const char* form :
       {R"({"cashNum":1.0,"aliPayAccount":"","phoneNumber":"13800138000","realName":"张三"})",
        R"({"cashNum":1.0,"aliPayAccount":"a@b.c","phoneNumber":"1380013800","realName":"张三"})",
        R"({"cashNum":1.0,"aliPayAccount":"a@b.c","phoneNumber":"13800138000","realName":""})",
        R"({"cashNum":-1.0,"aliPayAccount":"a@b.c","phoneNumber":"13800138000","realName":"张三"})",
        R"({"cashNum":2.0,"aliPayAccount":"a@b.c","phoneNumber":"13800138000","realName":"张三"})"}) {
    const ordered_json trigger = server.reply("cash/trigger/v2", form);
    EXPECT_FALSE(trigger["isCash"].get<bool>()) << form;
    EXPECT_EQ(trigger["surplusCash"].get<double>(), 1.0) << form;
    EXPECT_FALSE(trigger["TIP"].get<std::string>().empty()) << form;
  }
  EXPECT_TRUE(server.storage().withdrawals().empty());
}

TEST(RedPacketEndpointsTest, WithdrawalDataNeverReachesTheLog) {
  // Created before the server, so lines logged while it starts are captured as well.
  test_support::LogCapture log;
  RedPacketServer server(one_yuan_policy());
  earn_first_packet(server);
  EXPECT_TRUE(server.reply("cash/trigger/v2", kWithdrawal)["isCash"].get<bool>());
  // The phone number sits in a field of the wrong type. A parse error that quoted the offending
  // value would put it into the log.
  EXPECT_EQ(
      server.post("cash/trigger/v2", R"({"cashNum":"13800138000","aliPayAccount":"player@example.com"})")
          ->status,
      400);
  // Lines logged on the server's threads reach the capture only when handed over here.
  engine::Log::deliver_pending();
  // Proves that the requests were logged at all; with an empty capture the searches below would
  // pass without showing anything.
  EXPECT_TRUE(log.has(engine::LogType::Message, "/rp/cash/trigger/v2"));
  for (const engine::LogType type :
       {engine::LogType::Message, engine::LogType::Warning, engine::LogType::Error}) {
    for (const std::string& line : log.lines(type)) {
      EXPECT_EQ(line.find("player@example.com"), std::string::npos) << line;
      EXPECT_EQ(line.find("13800138000"), std::string::npos) << line;
    }
  }
}

TEST(RedPacketEndpointsTest, TheRecordIsEmptyWithoutAWithdrawalAndTheLastOneAfter) {
  RedPacketServer server(one_yuan_policy());
  const httplib::Result none = server.post("cash/record/v2");
  ASSERT_TRUE(none);
  EXPECT_EQ(none->status, 200);
  // Having no withdrawal is a success with an empty body, not an error and not an empty object.
  EXPECT_EQ(none->body, "");
  earn_first_packet(server);
  const std::string order = server.reply("cash/trigger/v2", kWithdrawal)["uuid"];
  const ordered_json record = server.reply("cash/record/v2");
  EXPECT_EQ(keys(record), (std::vector<std::string>{"uuid", "cashNum", "createTime"}));
  EXPECT_EQ(record["uuid"], order);
  EXPECT_TRUE(record["cashNum"].is_number_integer());
  EXPECT_EQ(record["cashNum"], 1);
  // The server's clock stands still between the withdrawal and this line, so the times can be
  // compared exactly. The milliseconds travel as a string of digits, the form the game parses.
  EXPECT_EQ(record["createTime"], std::to_string(server.now_ms()));
}

TEST(RedPacketEndpointsTest, BodiesThatAreNotTheGamesAreRefusedAndStoreNothing) {
  RedPacketServer server;
  // The first four have no valid ending after the JSON; their explicit lengths keep the NUL bytes
  // that a plain literal would lose. The others are framed by wire() but hold invalid UTF-8,
  // something other than an object, no JSON, or two documents in one body.
  const std::string bodies[] = {
      "",
      "{}",
      std::string("{}\0\0\0", 5),
      std::string("{}\0\0\0\1", 6),
      wire("{\"device\":\"\xff\xfe\"}"),
      wire("[1]"),
      wire("\"text\""),
      wire("not json"),
      wire(R"({"currentPassedID":-1} {})"),
  };
  for (const std::string path : {"login/v2", "look/ad/v2", "cash/v2", "cash/trigger/v2", "cash/record/v2"}) {
    for (const std::string& body : bodies) {
      const httplib::Result result = server.post_raw("/rp/" + path, body);
      ASSERT_TRUE(result);
      EXPECT_EQ(result->status, 400) << path << " " << testing::PrintToString(body);
    }
  }
  // Even login and look-ad, which create a player on first contact, must check the body before
  // they store anything.
  EXPECT_EQ(server.count("SELECT COUNT(*) FROM rp_players"), 0);
}

TEST(RedPacketEndpointsTest, RequestsWithoutTheirSenderOrFromAnotherGameAreRefused) {
  server::RedPacketPolicy policy;
  policy.packages = {"com.example.zubrolo"};
  RedPacketServer server(policy);
  EXPECT_EQ(server.post_raw("/rp/login/v2", wire("{}"), "")->status, 400);
  // 129 characters are too long for a device id, and the empty one above is refused the same way.
  // A foreign package gets 403 instead, as the request itself is well formed.
  EXPECT_EQ(server.post_raw("/rp/login/v2", wire("{}"), std::string(129, 'd'))->status, 400);
  EXPECT_EQ(server.post_raw("/rp/login/v2", wire("{}"), "device-1", "com.example.other")->status, 403);
  EXPECT_EQ(server.count("SELECT COUNT(*) FROM rp_players"), 0);
  // The same server takes the same body from a proper sender, so the refusals were about the
  // sender alone.
  EXPECT_EQ(server.post_raw("/rp/login/v2", wire("{}"))->status, 200);
}

TEST(RedPacketEndpointsTest, DuplicateSlashesInThePathAreOne) {
  RedPacketServer server;
  // The doubled slash is tried in front of, inside and towards the end of the path.
  for (const char* path : {"//rp/login/v2", "/rp//login/v2", "/rp/login//v2"}) {
    const httplib::Result result = server.post_raw(path, wire("{}"));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200) << path;
  }
  // A path under /rp/ with no endpoint behind it is still not found.
  EXPECT_EQ(server.post_raw("/rp/turntable/trigger", wire("{}"))->status, 404);
}

TEST(RedPacketEndpointsTest, GrantsFollowTheGapTheDailyCapAndTheOdds) {
  server::RedPacketPolicy policy;
  // Certain odds leave only the gap and the cap as reasons for a refusal.
  policy.grant_odds = 1.0;
  policy.min_seconds_between_packets = 10;
  policy.daily_packet_cap = 2;
  policy.packet_fen = {5, 5};
  RedPacketServer server(policy);
  earn_first_packet(server);
  server.advance_seconds(5);
  EXPECT_FALSE(server.reply("look/ad/v2")["hasRedPacket"].get<bool>()) << "within the gap";
  // Now 11 s after the first packet, just past the gap of 10. Opening this one gives 5 fen, that
  // is 0.05 yuan.
  server.advance_seconds(6);
  EXPECT_TRUE(server.reply("look/ad/v2")["hasRedPacket"].get<bool>());
  EXPECT_TRUE(server.reply("look/ad/v2")["hasRedPacket"].get<bool>()) << "still pending, no second one";
  EXPECT_EQ(server.reply("cash/v2")["redMoney"].get<double>(), 0.05);
  // Two packets from three granted answers: asking again while one is pending returns that one and
  // does not use up the cap.
  EXPECT_EQ(server.count("SELECT COUNT(*) FROM rp_packets"), 2);
  // 20 s is well past the gap, which leaves the cap of 2 as the reason.
  server.advance_seconds(20);
  EXPECT_FALSE(server.reply("look/ad/v2")["hasRedPacket"].get<bool>()) << "the day's cap";
  // 14 hours carry the clock over midnight in China, where the daily count starts again.
  server.advance_seconds(14 * 3600);
  EXPECT_TRUE(server.reply("look/ad/v2")["hasRedPacket"].get<bool>()) << "a new day in China";
}

TEST(RedPacketEndpointsTest, OddsOfNoneGrantOnlyTheFirstPacket) {
  server::RedPacketPolicy policy;
  policy.grant_odds = 0.0;
  RedPacketServer server(policy);
  // The first packet is granted without regard to the odds, so this succeeds even at 0.0.
  earn_first_packet(server);
  for (int i = 0; i < 5; ++i) {
    server.advance_seconds(60);
    EXPECT_FALSE(server.reply("look/ad/v2")["hasRedPacket"].get<bool>());
  }
}

}  // namespace
