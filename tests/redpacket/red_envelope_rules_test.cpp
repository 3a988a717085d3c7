/*
 * Checks the manager's timing and counting rules for red packets: when a look-ad may go out, when
 * a pending packet is offered again, and when the listener's count events fire. A test sets the
 * replies, logs in, then mixes advance() for time with check() or credit() for the manager's
 * actions. Results are read from the requests the server saw, the windows shown and the listener's
 * calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "redpacket/manager_fixture.h"

namespace {

using namespace kavo;
using Calls = std::vector<std::string>;

class RedEnvelopeRulesTest : public redpacket_test::ManagerFixture {
 protected:
  // Logs in with `balance`, then makes the server answer look-ads with `earned`.
  void login_with(float balance, bool earned) {
    reply("login/v2", R"({"id":1024,"hasRedPacket":false,"sumCash":)" + std::to_string(balance) + "}");
    reply("look/ad/v2", earned ? R"({"hasRedPacket":true})" : R"({"hasRedPacket":false})");
    init_and_login();
  }
  void check() {
    manager_->CheckRedPacket(nullptr, nullptr);
    deliver();
  }
  // Credits one packet through the open button's path.
  void credit(const std::string& cash = R"({"redMoney":0.3,"sumCash":1.3,"hasRedPacket":false})") {
    reply("cash/v2", cash);
    manager_->OpenRedPacket();
    deliver();
  }
};

TEST_F(RedEnvelopeRulesTest, BeforeInitACheckDoesNothing) {
  manager_->CheckRedPacket(nullptr, nullptr);
  settle();
  EXPECT_TRUE(paths().empty());
}

// The low balance outranks the outcome: 0.2 with a packet still waits 15 s, not 50.
TEST_F(RedEnvelopeRulesTest, TheNextLookAdWaitsTheIntervalOfTheLastOutcome) {
  struct Case {
    float balance;
    bool earned;
    double interval;
  };
  // 15 s while the balance is below 0.5, else 30 s after a refusal and 50 s after a packet.
  const std::vector<Case> cases = {
      {0.0f, false, 15.0}, {2.0f, false, 30.0}, {2.0f, true, 50.0}, {0.2f, true, 15.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.balance) + (c.earned ? " earned" : " refused"));
    // Makes Init log in again, so that this case's balance takes effect.
    manager_->isInit = false;
    login_with(c.balance, c.earned);
    manager_->isHaveRedCash = false;
    const int before = sent("look/ad/v2");
    check();
    ASSERT_EQ(sent("look/ad/v2"), before + 1);
    // The earned packet would otherwise count as pending and keep the next look-ad from going out.
    manager_->isHaveRedCash = false;
    // For a 15 s case: 14.5 s is too early, and the next 0.5 s reaches exactly 15.
    advance(c.interval - 0.5);
    check();
    EXPECT_EQ(sent("look/ad/v2"), before + 1) << "too early";
    advance(0.5);
    check();
    EXPECT_EQ(sent("look/ad/v2"), before + 2) << "the interval has passed";
    manager_->isHaveRedCash = false;
    // Longer than the longest interval, 50 s, so the next case starts free of this one's.
    advance(100.0);
  }
}

TEST_F(RedEnvelopeRulesTest, APendingPacketIsOfferedAgainAfterTheWaitByWindowOrHint) {
  for (const bool force : {true, false}) {
    SCOPED_TRACE(force ? "isForceOpenRed" : "hint");
    config_.isForceOpenRed = force;
    manager_->isInit = false;
    login_with(2.0f, true);
    check();
    ASSERT_TRUE(shown(manager_->waitOpen));
    manager_->CloseRedEnvelope();
    run(0.3);
    listener_->calls.clear();
    advance(10.0);
    check();
    EXPECT_FALSE(shown(manager_->waitOpen));
    EXPECT_FALSE(shown(manager_->haveOne));
    advance(11.0);
    check();
    EXPECT_EQ(shown(manager_->waitOpen), force);
    EXPECT_EQ(shown(manager_->haveOne), !force);
    EXPECT_EQ(listener_->calls, force ? Calls{"onShowWaitOpen"} : Calls{});
    // The wait starts again from this showing.
    manager_->CloseRedEnvelope();
    // 1.6 s and 15 s give 16.6 s, still too short when counted from the second showing; counted
    // from the first, the wait would be long over.
    run(1.6);
    advance(15.0);
    check();
    EXPECT_FALSE(shown(manager_->waitOpen));
    manager_->isHaveRedCash = false;
    advance(100.0);
  }
}

TEST_F(RedEnvelopeRulesTest, OneLoginAndOneLookAdAreInFlightAtATime) {
  reply("look/ad/v2", R"({"hasRedPacket":false})");
  manager_->Init(config_, listener_);
  manager_->CheckRedPacket(nullptr, nullptr);
  manager_->CheckRedPacket(nullptr, nullptr);
  deliver();
  EXPECT_EQ(sent("login/v2"), 1);
  EXPECT_EQ(sent("look/ad/v2"), 1);
  // The outcome ends the exchange; so does the request time limit when no outcome comes.
  check();
  EXPECT_EQ(sent("look/ad/v2"), 1) << "the refusal's interval";
  // The second look-ad leaves after these 15 s. At 4 s it is still out and blocks the check
  // although the interval is set to 0; at 5.5 s the limit has passed and the third goes.
  advance(15.0);
  manager_->CheckRedPacket(nullptr, nullptr);
  advance(4.0);
  manager_->currRedPacketInterval = 0.0f;
  manager_->CheckRedPacket(nullptr, nullptr);
  advance(1.5);
  manager_->CheckRedPacket(nullptr, nullptr);
  deliver();
  EXPECT_EQ(sent("look/ad/v2"), 3) << "one in flight until its reply or the 5-s limit";
}

TEST_F(RedEnvelopeRulesTest, ALoginWithoutAnIdChangesNothingAndAsksNoMore) {
  // An id of 0 counts as no id, so the login fails as a whole and no record request follows.
  reply("login/v2", R"({"id":0,"sumCash":5})");
  init_and_login();
  EXPECT_FALSE(manager_->isLoginSuccess);
  EXPECT_EQ(sent("login/v2"), 1);
  EXPECT_EQ(sent("cash/record/v2"), 0);
  EXPECT_TRUE(listener_->calls.empty());
  EXPECT_TRUE(log_.has_error("the login gave no player id"));
}

TEST_F(RedEnvelopeRulesTest, CountingFromCreditedPacketsTheIntervalStillStartsAtTheFirstLookAd) {
  config_.isADSuccessCountTime = true;
  login_with(2.0f, false);
  check();
  // No packet is credited here, so an interval counted from credits alone would not have begun and
  // this second check would send at once.
  check();
  EXPECT_EQ(sent("look/ad/v2"), 1);
  advance(30.0);
  check();
  EXPECT_EQ(sent("look/ad/v2"), 2);
}

TEST_F(RedEnvelopeRulesTest, TheFifthCreditedPacketFiresTheOpenCountAndEveryOneTheTask) {
  login_with(2.0f, false);
  for (int packet = 1; packet <= 6; ++packet) {
    listener_->calls.clear();
    credit();
    const Calls expected =
        packet == 5 ? Calls{"onRedPacketOpenCount", "onRedTaskTrigger"} : Calls{"onRedTaskTrigger"};
    EXPECT_EQ(listener_->calls, expected) << "packet " << packet;
    manager_->CloseRedEnvelope();
    run(0.3);
  }
  EXPECT_EQ(manager_->GetHaveReceivedPacketNum(), 6);
  // The open count reads -1 once it has fired at the fifth packet, so the sixth fires the task
  // alone while the received total goes on.
  EXPECT_EQ(manager_->GetOpenCount(), -1);
}

TEST_F(RedEnvelopeRulesTest, TheThirdClosingInARowFiresTheCloseCount) {
  login_with(2.0f, true);
  const auto closeOnce = [this] {
    listener_->calls.clear();
    manager_->ShowWaitOpen();
    // Drops the call made by showing the window, so that the closing calls alone are returned.
    listener_->calls.clear();
    manager_->CloseRedEnvelope();
    run(0.3);
    return listener_->calls;
  };
  EXPECT_EQ(closeOnce(), Calls{"onCloseWaitOpen"});
  credit();
  manager_->CloseRedEnvelope();
  run(0.3);
  EXPECT_EQ(manager_->GetCloseCount(), 0) << "an opening resets the count";
  // The count went to 1, back to 0 with the opening, and now runs 1, 2, 3; the third fires and
  // returns it to 0.
  EXPECT_EQ(closeOnce(), Calls{"onCloseWaitOpen"});
  EXPECT_EQ(closeOnce(), Calls{"onCloseWaitOpen"});
  EXPECT_EQ(closeOnce(), (Calls{"onCloseWaitOpen", "onRedPacketCloseCount"}));
  EXPECT_EQ(manager_->GetCloseCount(), 0);
}

TEST_F(RedEnvelopeRulesTest, TheOpenButtonResendsOnlyAnOpeningLongUnansweredOrFailed) {
  login_with(2.0f, true);
  const auto videos = [this] {
    return std::count(listener_->calls.begin(), listener_->calls.end(), "onOpen");
  };
  reply("cash/v2", R"({"redMoney":0.3,"sumCash":2.3,"hasRedPacket":false})");
  manager_->WaitOpenHandler();
  EXPECT_EQ(videos(), 1) << "an opening is paid for";
  // The tap asks for the video and sends nothing; OpenRedPacket sends the request.
  manager_->OpenRedPacket();
  manager_->WaitOpenHandler();
  deliver();
  EXPECT_EQ(sent("cash/v2"), 1) << "a second tap while the opening is out does nothing";
  EXPECT_EQ(videos(), 1);

  // Still unanswered after more than 5 s: sent again, without another video.
  manager_->OpenRedPacket();
  advance(5.5);
  manager_->WaitOpenHandler();
  deliver();
  // The answered one from before, the unanswered one and its resend.
  EXPECT_EQ(sent("cash/v2"), 3);
  EXPECT_EQ(videos(), 1);
  EXPECT_FALSE(manager_->isOpeningOutstanding());

  // Failed: sent again at once, without another video.
  const net_test::RefusingPort refusing;
  // This opening goes to a port that refuses, so the server's count stays at 3 until the resend
  // makes it 4.
  RedPacketSession::Instance().url = "http://127.0.0.1:" + std::to_string(refusing.port()) + "/rp";
  manager_->OpenRedPacket();
  deliver();
  EXPECT_FALSE(manager_->isOpeningOutstanding());
  RedPacketSession::Instance().url = server_.url("/rp");
  manager_->WaitOpenHandler();
  deliver();
  EXPECT_EQ(sent("cash/v2"), 4);
  EXPECT_EQ(videos(), 1);

  // Answered: the next packet is paid for again.
  manager_->WaitOpenHandler();
  EXPECT_EQ(videos(), 2);
}

}  // namespace
