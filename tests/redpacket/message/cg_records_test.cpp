/*
 * Sends each kind of client request to the loopback server and checks its path, its JSON body and
 * the login that may go ahead of it. A test sets up the shared session, calls SendMessage, waits
 * in settle() for the exchanges to finish and then reads what the server saw or what was logged.
 * The session's playerId decides whether a login is added, so the fixture starts with a logged-in
 * player and the login tests set it back to 0.
 */
#include "redpacket/message/cg_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/time/wall_clock.h"
#include "redpacket/message/message_fixture.h"
#include "redpacket/net/network_manager.h"

namespace {

using namespace kavo;

// ordered_json keeps the keys as they stand in the text, whereas plain nlohmann::json sorts them
// and would hide a wrong order.
std::vector<std::string> keys_of(const std::string& json_text) {
  std::vector<std::string> keys;
  const auto document = nlohmann::ordered_json::parse(json_text);
  for (const auto& [key, value] : document.items()) keys.push_back(key);
  return keys;
}

class CGRecordsTest : public redpacket_test::MessageFixture {
 protected:
  // Any test that leaves this alone counts as logged in. With 0, sending a request could add a
  // login and upset the expected paths.
  void SetUp() override { RedPacketSession::Instance().playerId = 7; }

  // The body the server got for `path`, without its four zero bytes (checked here).
  std::string body_for(const std::string& path) {
    // Returns the first match only, so a test that sends twice to one path sees just the earlier
    // body.
    for (const httplib::Request& request : seen()) {
      if (request.path != "/rp/" + path) continue;
      // The count-and-character constructor is needed because a literal "\0\0\0\0" would convert
      // to an empty string, which every body ends with.
      EXPECT_TRUE(request.body.size() >= 4 && request.body.ends_with(std::string(4, '\0'))) << path;
      return request.body.substr(0, request.body.size() - 4);
    }
    ADD_FAILURE() << "no request to " << path;
    return {};
  }
};

TEST_F(CGRecordsTest, EachRequestGoesToItsPathAndExpectsItsReplyType) {
  struct Case {
    // Held through the base class so that one loop can send requests of different types.
    std::unique_ptr<CGBase> request;
    const char* path;
    const char* receiveType;
  };
  std::vector<Case> cases;
  cases.push_back({std::make_unique<CGLogin>(), "login/v2", "kavo.GCLogin"});
  cases.push_back({std::make_unique<CGLookAd>(-1), "look/ad/v2", "kavo.GCLookAd"});
  cases.push_back({std::make_unique<CGCash>(), "cash/v2", "kavo.GCCash"});
  cases.push_back({std::make_unique<CGCashTrigger>("a", "p", "n"), "cash/trigger/v2", "kavo.GCCashTrigger"});
  cases.push_back({std::make_unique<CGCashRecord>(), "cash/record/v2", "kavo.GCCashRecord"});
  for (Case& c : cases) {
    EXPECT_EQ(c.request->Path(), c.path);
    EXPECT_EQ(c.request->GetReceiveType(), c.receiveType);
    // SendMessage returns the request it was called on; comparing addresses shows that it is not a
    // copy.
    EXPECT_EQ(&c.request->SendMessage(5000), c.request.get());
  }
  settle();
  std::vector<std::string> got = paths();
  // The exchanges may reach the server in any order, so the paths are sorted before they are
  // compared.
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<std::string>{"/rp/cash/record/v2", "/rp/cash/trigger/v2", "/rp/cash/v2",
                                           "/rp/login/v2", "/rp/look/ad/v2"}));
}

TEST_F(CGRecordsTest, TheLoginCarriesItsKeysInOrderAndThePackageOfTheHeader) {
  RedPacketConfig config;
  // Replaces the package name that the fixture put in the session, and must appear in both the
  // body and the header.
  config.fakerPacketName = "com.faker.name";
  RedPacketSession::Instance().Configure(config);
  CGLogin().SendMessage(5000);
  settle();

  const std::string body = body_for("login/v2");
  EXPECT_EQ(keys_of(body), (std::vector<std::string>{"device", "deviceidfa", "appversion", "deviceudid",
                                                     "gamePackage", "realGamePackage", "channelId", "IMEI"}));
  const auto json = nlohmann::json::parse(body);
  EXPECT_EQ(json["device"], "android");
  EXPECT_EQ(json["gamePackage"], "com.faker.name");
  EXPECT_EQ(json["deviceudid"], NetworkManager::GetUDID());
  // Stops the test here if the count is wrong, since the lines below index the first request.
  ASSERT_EQ(seen().size(), 1u);
  EXPECT_EQ(seen()[0].get_header_value("gamePackage"), "com.faker.name");
  EXPECT_EQ(seen()[0].get_header_value("deviceudid"), NetworkManager::GetUDID());
}

TEST_F(CGRecordsTest, TheWithdrawalCarriesItsKeysInOrder) {
  // The arguments are account, phone and name; the amount of 30 is not passed in but still comes
  // first in the body.
  CGCashTrigger("alipay@example.com", "13800000000", "张三").SendMessage(5000);
  settle();
  const std::string body = body_for("cash/trigger/v2");
  EXPECT_EQ(keys_of(body), (std::vector<std::string>{"cashNum", "aliPayAccount", "phoneNumber", "realName"}));
  const auto json = nlohmann::json::parse(body);
  EXPECT_EQ(json["cashNum"], 30);
  EXPECT_EQ(json["aliPayAccount"], "alipay@example.com");
  EXPECT_EQ(json["phoneNumber"], "13800000000");
  EXPECT_EQ(json["realName"], "张三");
}

TEST_F(CGRecordsTest, EmptyRecordsAreSentAsAnEmptyObject) {
  CGCash().SendMessage(5000);
  CGCashRecord().SendMessage(5000);
  CGLookAd(-1).SendMessage(5000);
  settle();
  EXPECT_EQ(body_for("cash/v2"), "{}");
  EXPECT_EQ(body_for("cash/record/v2"), "{}");
  // This request has one field, and -1 is sent as it is rather than left out.
  EXPECT_EQ(body_for("look/ad/v2"), R"({"currentPassedID":-1})");
}

TEST_F(CGRecordsTest, WhileNotLoggedInARequestIsPrecededByItsOwnLogin) {
  RedPacketSession::Instance().playerId = 0;
  CGLookAd(-1).SendMessage(5000);
  CGLogin().SendMessage(5000);
  settle();
  std::vector<std::string> sent;
  // Reads the order from the log, written as requests are sent, because the order of arrival at
  // the server can differ. The look-ad request brings a login ahead of itself, while the explicit
  // login brings no second one, which makes three.
  for (const std::string& line : log_.lines(engine::LogType::Message))
    if (line.starts_with("Send====")) sent.push_back(line);
  EXPECT_EQ(sent, (std::vector<std::string>{"Send====kavo.GCLogin", "Send====kavo.GCLookAd",
                                            "Send====kavo.GCLogin"}));
  EXPECT_EQ(paths().size(), 3u);
}

TEST_F(CGRecordsTest, OneLoginIsOutstandingAtATimeUntilItsTimeLimit) {
  // A clock that moves only when told to, so the login's time limit cannot run out by chance
  // during the test.
  const auto clock =
      std::make_shared<engine::FixedWallClock>(engine::WallClock::TimePoint(std::chrono::hours(1)));
  engine::WallClock::install(clock);
  RedPacketSession::Instance().playerId = 0;
  SendLoginMsg();
  // The first login is still outstanding, so this sends only itself, and the next SendLoginMsg
  // sends nothing. Once exactly 5000 ms have passed the last one goes out, giving two logins and
  // one look-ad request.
  CGLookAd(-1).SendMessage(5000);
  SendLoginMsg();
  clock->advance(std::chrono::milliseconds(5000));
  SendLoginMsg();
  settle();
  // The clock is shared by the whole process, so it is put back before the checks.
  engine::WallClock::install(nullptr);
  std::vector<std::string> asked = paths();
  std::sort(asked.begin(), asked.end());
  EXPECT_EQ(asked, (std::vector<std::string>{"/rp/login/v2", "/rp/login/v2", "/rp/look/ad/v2"}));
}

TEST_F(CGRecordsTest, ALoggedInPlayerSendsNoExtraLogin) {
  CGLookAd(-1).SendMessage(5000);
  settle();
  EXPECT_EQ(paths(), std::vector<std::string>{"/rp/look/ad/v2"});
}

TEST_F(CGRecordsTest, TheDebugSwitchLogsEachSend) {
  // The fixture's destructor replaces the session, so the switch does not carry over to other
  // tests.
  RedPacketSession::Instance().debugOn = true;
  CGCash().SendMessage(5000);
  settle();
  // This line names the request's path, while the "Send====" lines name its reply type.
  EXPECT_TRUE(log_.has(engine::LogType::Message, "向服务器发送cash/v2"));
}

}  // namespace
