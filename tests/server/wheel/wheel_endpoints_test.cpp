/*
 * Sends the game's wheel requests over HTTP to a WheelServer and checks the replies down to the
 * order of their keys. A test logs in first, because the requests carry the user id that login
 * gave, and then reads the effect of one call in the reply to the next. Refusals come in different
 * forms: a malformed body gets status 400, an unknown user a notice starting with "TIP:", and a
 * refused exchange a plain text for the player. Tests move the server's clock by hand and look
 * into its storage for what was kept.
 */
#include "server/wheel/wheel_endpoints.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/log_capture.h"
#include "wheel_server.h"

namespace {

using nlohmann::json;
using nlohmann::ordered_json;
using server_test::kChristmasMs;
using server_test::WheelServer;

constexpr std::int64_t kHourMs = 3600LL * 1000;
constexpr std::int64_t kDayMs = 24 * kHourMs;

// ordered_json keeps the keys as they came, so comparing this list also checks their order. A
// plain json object would sort them.
std::vector<std::string> keys(const ordered_json& record) {
  std::vector<std::string> names;
  for (const auto& item : record.items()) names.push_back(item.key());
  return names;
}

// A notice is sent with status 200, so the text alone tells it from a record: it starts with
// "TIP:" and contains no brace.
bool is_notice(const httplib::Result& result) {
  return result && result->status == 200 && result->body.starts_with("TIP:") &&
         result->body.find('{') == std::string::npos;
}

// Type 1 asks for a free draw and type 0 for a paid one.
json draw_request(std::int64_t user, int type) { return {{"userID", user}, {"type", type}}; }
// Language 0 gives Chinese texts and 1 English ones.
json info_request(std::int64_t user, int language = 0) { return {{"userID", user}, {"language", language}}; }
// `finish` is the progress to add, not the new total.
json task_request(std::int64_t user, int task, int finish) {
  return {{"userID", user}, {"taskID", task}, {"finishNum", finish}};
}
// The default phone number has the 11 digits that the server accepts.
json exchange_request(std::int64_t user, const std::string& phone = "13800138000") {
  return {{"userID", user}, {"address", "北京市朝阳区某路1号"}, {"phone", phone}, {"name", "李四"}};
}

TEST(WheelEndpointsTest, TheStartUpListIsTheGamesRecordWithItsTypes) {
  WheelServer server;
  const std::int64_t user = server.login();
  const ordered_json list = server.reply("/draw/info/list", info_request(user));
  EXPECT_EQ(keys(list), (std::vector<std::string>{
                            "totalRewardNum", "surplusDrawNum", "rewardNum", "totalSignCount", "freeDrawNum",
                            "isSign", "tip", "phoneModel", "drawTemplate", "taskTemplate", "signTemplate"}));
  EXPECT_GT(list["totalRewardNum"].get<int>(), 100);
  EXPECT_EQ(list["freeDrawNum"], 3);
  EXPECT_EQ(list["surplusDrawNum"], 5);
  EXPECT_EQ(list["rewardNum"], 0);
  // Before the day's sign-in this is the number of the sign-in that comes next, so a new player
  // sees 1 and not 0.
  EXPECT_EQ(list["totalSignCount"], 1);
  EXPECT_FALSE(list["isSign"].get<bool>());
  // The marker of a notice must not turn up inside a normal record.
  for (const char* text : {"tip", "phoneModel"}) {
    ASSERT_TRUE(list[text].is_string()) << text;
    EXPECT_EQ(list[text].get<std::string>().find("TIP:"), std::string::npos) << text;
  }
  const ordered_json& slots = list["drawTemplate"];
  // At least eight, because slots[7] is read below.
  ASSERT_GE(slots.size(), 8U);
  for (const ordered_json& slot : slots) {
    EXPECT_EQ(keys(slot), (std::vector<std::string>{"bonusNum", "desc", "icon", "id"}));
    // The number must be written with a decimal point even when it is whole; a bare 0 would be
    // parsed as an integer.
    EXPECT_TRUE(slot["bonusNum"].is_number_float());
    EXPECT_TRUE(slot["id"].is_number_integer());
  }
  EXPECT_EQ(slots[7]["desc"], "谢谢参与") << "the 8th slot is the no-prize slot";
  const ordered_json& tasks = list["taskTemplate"];
  ASSERT_EQ(tasks.size(), 2U);
  for (std::size_t i = 0; i < tasks.size(); ++i) {
    EXPECT_EQ(keys(tasks[i]), (std::vector<std::string>{"desc", "goalNum", "icon", "rewardType", "rewardNum",
                                                        "taskID", "finishNum", "state"}));
    // Task ids count from 1 while the array counts from 0, and the same holds for the sign-in days
    // below.
    EXPECT_EQ(tasks[i]["taskID"], i + 1);
    EXPECT_EQ(tasks[i]["finishNum"], 0);
    // State 0 is in progress, 1 can be claimed and 2 is claimed.
    EXPECT_EQ(tasks[i]["state"], 0);
  }
  EXPECT_NE(tasks[0]["desc"].get<std::string>().find("视频"), std::string::npos) << "task 1 is the videos";
  EXPECT_NE(tasks[1]["desc"].get<std::string>().find("红包"), std::string::npos)
      << "task 2 is the red packets";
  const ordered_json& days = list["signTemplate"];
  ASSERT_EQ(days.size(), 7U);
  for (std::size_t i = 0; i < days.size(); ++i) {
    EXPECT_EQ(keys(days[i]), (std::vector<std::string>{"id", "rewardNum", "sheetName"}));
    EXPECT_EQ(days[i]["id"], i + 1);
  }
  const ordered_json english = server.reply("/draw/info/list", info_request(user, 1));
  EXPECT_EQ(english["drawTemplate"][7]["desc"], "Thanks");
  EXPECT_NE(english["taskTemplate"][0]["desc"].get<std::string>().find("videos"), std::string::npos);
}

TEST(WheelEndpointsTest, AFreeDrawTakesAFreeChanceAndAPaidDrawAPaidOne) {
  // The test keeps the policy it gives to the server, so it can look up what the slot that was hit
  // is worth.
  const server::WheelPolicy policy;
  WheelServer server(policy);
  const std::int64_t user = server.login();
  const ordered_json free_draw = server.reply("/draw/trigger", draw_request(user, 1));
  EXPECT_EQ(keys(free_draw), (std::vector<std::string>{"freeDrawNum", "surplusDrawNum", "surplusAdNum",
                                                       "rewardNum", "areaID"}));
  EXPECT_EQ(free_draw["freeDrawNum"], 2);
  EXPECT_EQ(free_draw["surplusDrawNum"], 5);
  // The slot is drawn at random, so its number is only checked against the range before it is used
  // as an index. Area 8, for example, is policy.slots[7].
  const int area = free_draw["areaID"].get<int>();
  ASSERT_GE(area, 1);
  ASSERT_LE(area, static_cast<int>(policy.slots.size()));
  const int gained = policy.slots[static_cast<std::size_t>(area - 1)].fragments;
  EXPECT_EQ(free_draw["rewardNum"], gained) << "the landed slot's fragments are added";
  const ordered_json paid_draw = server.reply("/draw/trigger", draw_request(user, 0));
  EXPECT_EQ(paid_draw["freeDrawNum"], 2);
  EXPECT_EQ(paid_draw["surplusDrawNum"], 4);
  // rewardNum is the player's total and not the gain of this draw, so the fragments of both draws
  // are added.
  EXPECT_EQ(paid_draw["rewardNum"],
            gained + policy.slots[static_cast<std::size_t>(paid_draw["areaID"].get<int>() - 1)].fragments);
}

TEST(WheelEndpointsTest, ADrawWithoutAChanceLandsOnTheNoPrizeSlotWithTheCountsAsTheyWere) {
  // The first draw spends the only chance, so the later ones find none of either kind.
  server::WheelPolicy policy;
  policy.free_draws_per_day = 1;
  policy.paid_draws_per_day = 0;
  WheelServer server(policy);
  const std::int64_t user = server.login();
  const ordered_json first = server.reply("/draw/trigger", draw_request(user, 1));
  ASSERT_EQ(first["freeDrawNum"], 0);
  // Types 2 and -1 name no kind of draw. They get the same answer as a draw without a chance, not
  // an error.
  for (const int type : {1, 0, 2, -1}) {
    const ordered_json refused = server.reply("/draw/trigger", draw_request(user, type));
    EXPECT_EQ(refused["areaID"], 8) << "type " << type;
    EXPECT_EQ(refused["freeDrawNum"], 0) << "type " << type;
    EXPECT_EQ(refused["surplusDrawNum"], 0) << "type " << type;
    EXPECT_EQ(refused["rewardNum"], first["rewardNum"]) << "type " << type;
  }
}

TEST(WheelEndpointsTest, SigningInTwiceInADayCountsOnceAndTheNextDayIsTheNextSignInDay) {
  WheelServer server;
  const std::int64_t user = server.login();
  const json sign = {{"userID", user}};
  const ordered_json first = server.reply("/draw/sign", sign);
  EXPECT_EQ(keys(first), (std::vector<std::string>{"totalSignCount", "isSign", "rewardNum"}));
  EXPECT_EQ(first["totalSignCount"], 1);
  EXPECT_TRUE(first["isSign"].get<bool>());
  EXPECT_EQ(first["rewardNum"], 5);
  // The whole record is compared, so the second reply must repeat the reward of 5 as well.
  EXPECT_EQ(server.reply("/draw/sign", sign), first) << "a second sign-in the same day changes nothing";
  const ordered_json today = server.reply("/draw/info/list", info_request(user));
  EXPECT_TRUE(today["isSign"].get<bool>());
  EXPECT_EQ(today["totalSignCount"], 1);
  // kChristmasMs is a midnight in China, so this is one o'clock in the morning of the following
  // day.
  server.set_now_ms(kChristmasMs + kDayMs + kHourMs);
  const ordered_json tomorrow = server.reply("/draw/info/list", info_request(user));
  EXPECT_FALSE(tomorrow["isSign"].get<bool>());
  // The count already points to the second sign-in although the day is not signed yet.
  EXPECT_EQ(tomorrow["totalSignCount"], 2);
  const ordered_json second = server.reply("/draw/sign", sign);
  EXPECT_EQ(second["totalSignCount"], 2);
  EXPECT_EQ(second["rewardNum"], 10);
  // Three requests were sent, but the repeated one left no row.
  EXPECT_EQ(server.count("SELECT COUNT(*) FROM wheel_signs"), 2);
}

TEST(WheelEndpointsTest, TheDayTurnsAtMidnightInTheOperatorsTimeZone) {
  struct Case {
    // Minutes ahead of UTC: 480 is the eight hours of China.
    std::int32_t utc_offset_minutes;
    bool new_day;
  };
  // Two seconds across midnight in China: the next day there, mid-afternoon of the same day in UTC.
  for (const Case c : {Case{480, true}, Case{0, false}}) {
    server::WheelPolicy policy;
    policy.utc_offset_minutes = c.utc_offset_minutes;
    // The server starts one second before midnight in China, which is one second before 16:00 in
    // UTC.
    WheelServer server(policy, kChristmasMs - 1000);
    const std::int64_t user = server.login();
    ASSERT_EQ(server.reply("/draw/sign", {{"userID", user}})["rewardNum"], 5);
    server.set_now_ms(kChristmasMs + 1000);
    const ordered_json after = server.reply("/draw/info/list", info_request(user));
    EXPECT_EQ(after["isSign"].get<bool>(), !c.new_day) << "offset " << c.utc_offset_minutes;
    // On a new day this is the second sign-in and brings 10. On the same day it repeats the first
    // reply with its 5.
    EXPECT_EQ(server.reply("/draw/sign", {{"userID", user}})["rewardNum"], c.new_day ? 10 : 5)
        << "offset " << c.utc_offset_minutes;
  }
}

TEST(WheelEndpointsTest, ANewDayGivesTheDaysDrawsAndStartsTheTasksAgain) {
  server::WheelPolicy policy;
  // With a single free draw, the one below brings the count to 0, so the 1 seen later can only
  // come from the new day.
  policy.free_draws_per_day = 1;
  WheelServer server(policy);
  const std::int64_t user = server.login();
  static_cast<void>(server.reply("/draw/trigger", draw_request(user, 1)));
  // Two of three steps: the task is under way but not complete when the day changes.
  static_cast<void>(server.reply("/draw/update/task", task_request(user, 1, 2)));
  server.set_now_ms(kChristmasMs + kDayMs + kHourMs);
  const ordered_json list = server.reply("/draw/info/list", info_request(user));
  EXPECT_EQ(list["freeDrawNum"], 1);
  EXPECT_EQ(list["surplusDrawNum"], 5);
  EXPECT_EQ(list["taskTemplate"][0]["finishNum"], 0);
  EXPECT_EQ(list["taskTemplate"][0]["state"], 0);
}

TEST(WheelEndpointsTest, ATaskCountsPositiveDeltasUpToItsGoalAndOnlyWhileInProgress) {
  WheelServer server;
  const std::int64_t user = server.login();
  // One report and the total and state that the server must answer with.
  struct Step {
    int finish;
    int total;
    int state;
  };
  // The steps build on each other, so their order matters. Zero and negative reports change
  // nothing, 2 gives 2, then 5 more would make 7 but stops at the goal of 3 and makes the task
  // claimable, and the last 1 is ignored.
  const Step steps[] = {{0, 0, 0}, {-2, 0, 0}, {2, 2, 0}, {5, 3, 1}, {1, 3, 1}};
  for (const Step& step : steps) {
    const ordered_json task = server.reply("/draw/update/task", task_request(user, 1, step.finish));
    // Unlike the task in the start-up list, this reply has no icon.
    EXPECT_EQ(keys(task), (std::vector<std::string>{"desc", "goalNum", "rewardType", "rewardNum", "taskID",
                                                    "finishNum", "state"}));
    EXPECT_EQ(task["taskID"], 1);
    EXPECT_EQ(task["goalNum"], 3);
    EXPECT_EQ(task["finishNum"], step.total) << "after reporting " << step.finish;
    EXPECT_EQ(task["state"], step.state) << "after reporting " << step.finish;
  }
  // Task 1 is complete by now, so a total of 1 shows that each task has its own count.
  EXPECT_EQ(server.reply("/draw/update/task", task_request(user, 2, 1))["finishNum"], 1)
      << "the red-packet task counts apart";
  // The body is well formed and only the task is unknown, so this is a notice and not status 400.
  EXPECT_TRUE(is_notice(server.post("/draw/update/task", task_request(user, 3, 1)))) << "no task 3";
}

TEST(WheelEndpointsTest, AClaimMovesAClaimableTaskToClaimedOnceWithOneReward) {
  WheelServer server;
  const std::int64_t user = server.login();
  const json claim = {{"userID", user}, {"taskID", 1}};
  // A refused claim still answers with the full record and the current counts.
  const ordered_json early = server.reply("/task/receive", claim);
  EXPECT_EQ(keys(early), (std::vector<std::string>{"result", "freeDrawNum", "surplusDrawNum", "rewardNum",
                                                   "tip", "taskID"}));
  EXPECT_FALSE(early["result"].get<bool>()) << "a task in progress cannot be claimed";
  EXPECT_EQ(early["freeDrawNum"], 3);
  // A single report of 3 reaches the goal of 3.
  ASSERT_EQ(server.reply("/draw/update/task", task_request(user, 1, 3))["state"], 1);
  const ordered_json claimed = server.reply("/task/receive", claim);
  EXPECT_TRUE(claimed["result"].get<bool>());
  // The reward of this task is one free draw, 3 + 1 = 4.
  EXPECT_EQ(claimed["freeDrawNum"], 4);
  EXPECT_EQ(claimed["taskID"], 1);
  const ordered_json again = server.reply("/task/receive", claim);
  EXPECT_FALSE(again["result"].get<bool>());
  EXPECT_EQ(again["freeDrawNum"], 4) << "a second claim gives nothing";
  EXPECT_EQ(server.reply("/draw/info/list", info_request(user))["taskTemplate"][0]["state"], 2);
  // Progress reported after the claim must not make the task claimable a second time.
  EXPECT_EQ(server.reply("/draw/update/task", task_request(user, 1, 1))["state"], 2)
      << "a claimed task takes no more progress";
  // An unknown task is a failed claim with a normal record here, whereas reporting progress on one
  // gives a notice.
  EXPECT_FALSE(server.reply("/task/receive", {{"userID", user}, {"taskID", 9}})["result"].get<bool>());
}

// Fragments for the phone in one sign-in.
server::WheelPolicy rich_policy() {
  server::WheelPolicy policy;
  policy.fragments_for_phone = 150;
  // The first sign-in brings 200, enough for the price of 150 with 50 left over.
  policy.sign_fragments = {200, 1, 1, 1, 1, 1, 1};
  return policy;
}

TEST(WheelEndpointsTest, AnExchangeWithTooFewFragmentsIsRefusedInPlainText) {
  WheelServer server(rich_policy());
  const std::int64_t user = server.login();
  // Uses post() because the answer is not JSON, so there is no record to read.
  const httplib::Result refused = server.post("/exchange", exchange_request(user));
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 200);
  EXPECT_NE(refused->body.find("碎片不足"), std::string::npos) << refused->body;
  EXPECT_NE(refused->body.find("150"), std::string::npos) << refused->body;
  EXPECT_EQ(refused->body.find("TIP:"), std::string::npos) << "the game must show it";
  // With exceptions switched off, parse() marks text that is not JSON as discarded.
  EXPECT_TRUE(json::parse(refused->body, nullptr, false).is_discarded()) << "a text, not a record";
  EXPECT_TRUE(server.storage().wheel_exchanges().empty());
}

TEST(WheelEndpointsTest, AnExchangeTakesThePhonesFragmentsAndKeepsTheAddressOnce) {
  WheelServer server(rich_policy());
  const std::int64_t user = server.login();
  ASSERT_EQ(server.reply("/draw/sign", {{"userID", user}})["rewardNum"], 200);
  // This number has ten digits, one too few. It is sent first so that the accepted request after
  // it also shows that a refusal leaves no exchange open.
  const httplib::Result bad_phone = server.post("/exchange", exchange_request(user, "1380013800"));
  ASSERT_TRUE(bad_phone);
  EXPECT_NE(bad_phone->body.find("手机号"), std::string::npos) << bad_phone->body;
  const httplib::Result accepted = server.post("/exchange", exchange_request(user));
  ASSERT_TRUE(accepted);
  EXPECT_NE(accepted->body.find("兑换申请已提交"), std::string::npos) << accepted->body;
  // The first exchange is still open, so the same request is now turned away.
  const httplib::Result second = server.post("/exchange", exchange_request(user));
  ASSERT_TRUE(second);
  EXPECT_NE(second->body.find("处理中"), std::string::npos) << second->body;
  // 200 - 150 = 50: the price was taken once, and neither refused request cost anything.
  EXPECT_EQ(server.reply("/draw/info/list", info_request(user))["rewardNum"], 50);
  const std::vector<server::StoredExchange> kept = server.storage().wheel_exchanges();
  ASSERT_EQ(kept.size(), 1U);
  EXPECT_EQ(kept[0].player, user);
  EXPECT_EQ(kept[0].fragments, 150);
  EXPECT_EQ(kept[0].address, "北京市朝阳区某路1号");
  EXPECT_EQ(kept[0].phone, "13800138000");
  EXPECT_EQ(kept[0].name, "李四");
}

TEST(WheelEndpointsTest, DeliveryDataNeverReachesTheLog) {
  // Created before the server, so lines written while it starts are captured too.
  test_support::LogCapture log;
  WheelServer server(rich_policy());
  const std::int64_t user = server.login();
  static_cast<void>(server.reply("/draw/sign", {{"userID", user}}));
  // The three exchanges take different ways through the endpoint: a phone number that is too
  // short, an accepted request, and a body with a numeric phone and no name.
  static_cast<void>(server.post("/exchange", exchange_request(user, "1380013800")));
  static_cast<void>(server.post("/exchange", exchange_request(user)));
  static_cast<void>(server.post(
      "/exchange", {{"userID", user}, {"address", "北京市朝阳区某路1号"}, {"phone", 13800138000LL}}));
  // Log lines can still be waiting for delivery. Without this call the checks below might miss
  // some of them.
  engine::Log::deliver_pending();
  // Shows that the exchange was logged at all; with an empty log the loop below would pass without
  // checking anything.
  EXPECT_TRUE(log.has(engine::LogType::Message, "/rp/exchange"));
  for (const engine::LogType type :
       {engine::LogType::Message, engine::LogType::Warning, engine::LogType::Error}) {
    for (const std::string& line : log.lines(type)) {
      // A short piece of the address is enough to find it in a line that holds only part of it.
      for (const char* personal : {"朝阳", "13800138000", "1380013800", "李四"})
        EXPECT_EQ(line.find(personal), std::string::npos) << line;
    }
  }
}

TEST(WheelEndpointsTest, AUserIdThatNoLoginGaveIsANoticeOnEveryPath) {
  WheelServer server;
  const std::int64_t user = server.login();
  // A positive id next to the one that login gave. For user 1 it is 2, because 1 - 1 would be 0.
  const std::int64_t stranger = user == 1 ? 2 : user - 1;
  // Each request is valid apart from the user id, so the id alone leads to the notice.
  const std::pair<const char*, json> requests[] = {
      {"/draw/info/list", info_request(stranger)},
      {"/draw/trigger", draw_request(stranger, 1)},
      {"/draw/sign", {{"userID", stranger}}},
      {"/task/receive", {{"userID", stranger}, {"taskID", 1}}},
      {"/draw/update/task", task_request(stranger, 1, 1)},
      {"/exchange", exchange_request(stranger)},
  };
  for (const auto& [path, request] : requests) EXPECT_TRUE(is_notice(server.post(path, request))) << path;
  EXPECT_EQ(server.count("SELECT COUNT(*) FROM wheel_players"), 0) << "nothing is kept for a stranger";
}

TEST(WheelEndpointsTest, BodiesThatAreNotTheGamesAreRefusedAndStoreNothing) {
  WheelServer server;
  const std::int64_t user = server.login();
  const std::string id = std::to_string(user);
  // Each body breaks one rule: the zero bytes are missing, a value has the wrong type, a member is
  // absent or the record is an array. The type 4294967296 is 2^32, which would turn into 0, a paid
  // draw, if it were cut to 32 bits.
  const std::pair<const char*, std::string> bodies[] = {
      {"/draw/info/list", R"({"userID":)" + id + R"(,"language":0})"},  // no four zero bytes
      {"/draw/info/list", server_test::wire(R"({"userID":")" + id + R"(","language":0})")},
      {"/draw/info/list", server_test::wire(R"({"userID":)" + id + "}")},
      {"/draw/trigger", server_test::wire(R"({"userID":)" + id + R"(,"type":1.5})")},
      {"/draw/trigger", server_test::wire(R"({"userID":)" + id + R"(,"type":4294967296})")},
      {"/draw/sign", server_test::wire("[]")},
      {"/task/receive", server_test::wire(R"({"userID":)" + id + "}")},
      {"/draw/update/task", server_test::wire(R"({"userID":)" + id + R"(,"taskID":1})")},
      {"/exchange", server_test::wire(R"({"userID":)" + id + R"(,"address":"a","phone":"13800138000"})")},
  };
  for (const auto& [path, body] : bodies) {
    // post_raw() sends the path and the body as they are, so "/rp" has to be added here.
    const httplib::Result result = server.post_raw(std::string("/rp") + path, body);
    ASSERT_TRUE(result);
    // PrintToString makes the zero bytes visible in the failure message.
    EXPECT_EQ(result->status, 400) << path << " " << testing::PrintToString(body);
  }
  // The user is a real one, so this also shows that logging in creates no wheel row and that a
  // refused body is turned away before one is made.
  EXPECT_EQ(server.count("SELECT COUNT(*) FROM wheel_players"), 0);
}

TEST(WheelEndpointsTest, DuplicateSlashesAreOneAndPathsWithoutAnOperationAreNotFound) {
  WheelServer server;
  const std::int64_t user = server.login();
  const std::string body = server_test::wire(info_request(user).dump());
  for (const char* path : {"/rp//draw/info/list", "//rp/draw//info/list"}) {
    const httplib::Result result = server.post_raw(path, body);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200) << path;
  }
  // The body is valid, so the 404 can only come from the path.
  for (const char* path : {"/rp/turntable/trigger", "/rp/notice"})
    EXPECT_EQ(server.post_raw(path, server_test::wire(json{{"userID", user}}.dump()))->status, 404) << path;
}

}  // namespace
