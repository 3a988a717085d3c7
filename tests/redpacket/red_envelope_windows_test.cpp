/*
 * Walks the red packet windows through their life on scripted server replies and checks which ones
 * are visible and what their labels read. A test calls a manager method, lets deliver() bring the
 * reply in, and uses run() to let animations progress by a number of seconds. Visibility lags
 * behind the calls because windows shrink away before they hide, so the amount of time run before
 * each expectation matters. The second fixture repeats the text checks under a different system
 * language.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "redpacket/manager_fixture.h"

namespace {

using namespace kavo;

class RedEnvelopeWindowsTest : public redpacket_test::ManagerFixture {
 protected:
  // The replies are scripted before the login, so a test can ask for a packet straight away. The
  // amounts expected below come from here: redMoney 0.3 turns into "0.3元" and sumCash 1.3 into
  // "1.3元".
  void SetUp() override {
    reply("look/ad/v2", R"({"hasRedPacket":true})");
    reply("cash/v2", R"({"redMoney":0.3,"sumCash":1.3,"hasRedPacket":false})");
    init_and_login();
  }
  // Asks for a packet and brings in the scripted grant, which leaves the wait-open window on
  // screen.
  void offer() {
    manager_->CheckRedPacket(nullptr, nullptr);
    deliver();
  }
};

TEST_F(RedEnvelopeWindowsTest, CreationHidesTheWindowsUntilInit) {
  for (const auto* window :
       {&manager_->fillInfo, &manager_->SubInfo, &manager_->cashTips, &manager_->haveOne, &manager_->waitOpen,
        &manager_->haveOpen, &manager_->getAD, &manager_->cashRecord, &manager_->mask})
    EXPECT_FALSE(shown(*window)) << (*window)->name();
  EXPECT_TRUE(shown(manager_->getCash)) << "shown by Init";
}

TEST_F(RedEnvelopeWindowsTest, AnEarnedPacketShowsTheWaitOpenWindowWithTheMask) {
  offer();
  EXPECT_TRUE(shown(manager_->waitOpen));
  EXPECT_TRUE(manager_->isShowingRedEnvelope());
  EXPECT_TRUE(shown(manager_->getAD));
  EXPECT_FALSE(shown(manager_->waitOpenClose));
  run(2.1);
  EXPECT_TRUE(shown(manager_->waitOpenClose)) << "the close button after 2 s";
  EXPECT_NE(text(manager_->waitOpenDesc).find("新手专属红包"), std::string::npos);
}

TEST_F(RedEnvelopeWindowsTest, ClosingTheWaitOpenWindowCountsAtOnceAndDropsTheMaskWhenShrunk) {
  offer();
  run(0.6);
  manager_->CloseRedEnvelope();
  EXPECT_EQ(manager_->GetCloseCount(), 1);
  EXPECT_TRUE(shown(manager_->waitOpen));
  // The count rose at the call itself, but the window stays visible while it shrinks; 0.25 s is
  // enough for the shrinking to end, and the mask state follows it.
  run(0.25);
  EXPECT_FALSE(shown(manager_->waitOpen));
  EXPECT_FALSE(manager_->isShowingRedEnvelope());
}

TEST_F(RedEnvelopeWindowsTest, APopOutNeverHidesAWindowShownAgainMeanwhile) {
  offer();
  run(0.6);
  manager_->CloseRedEnvelope();
  // 0.1 s lands in the middle of the shrinking. The 0.3 s after the second show then runs past the
  // moment at which the first pop-out would have hidden the window.
  run(0.1);
  manager_->ShowWaitOpen();
  run(0.3);
  EXPECT_TRUE(shown(manager_->waitOpen));
  EXPECT_TRUE(manager_->isShowingRedEnvelope());
  manager_->CloseRedEnvelope();
  EXPECT_EQ(manager_->GetCloseCount(), 2);
  manager_->CloseRedEnvelope();
  EXPECT_EQ(manager_->GetCloseCount(), 2) << "a window shrinking away is closed already";
}

TEST_F(RedEnvelopeWindowsTest, TheCreditedAmountShowsInTheHaveOpenWindow) {
  offer();
  manager_->OpenRedPacket();
  deliver();
  EXPECT_TRUE(shown(manager_->haveOpen));
  run(0.3);
  EXPECT_FALSE(shown(manager_->waitOpen));
  EXPECT_EQ(text(manager_->currRedNum), "0.3元");
  EXPECT_EQ(text(manager_->allRedNum), "<color=#FDD7AE><size=80>1.3</size></color>");
  EXPECT_EQ(text(manager_->cashNum), "1.3元");
  EXPECT_FLOAT_EQ(manager_->allRedNum->transform().local_position().y, 14.0f);
}

TEST_F(RedEnvelopeWindowsTest, WithTheEffectTheCornerKeepsTheOldBalanceUntilTheAmountHasFlown) {
  config_.showGetEffect = true;
  // Init runs again because SetUp had already initialised the manager before the setting changed.
  manager_->Init(config_, listener_);
  offer();
  manager_->OpenRedPacket();
  deliver();
  // The reply with sumCash 1.3 has arrived, yet the balance still reads 0 until the effect ends.
  EXPECT_FLOAT_EQ(manager_->GetPlayerMoney(), 0.0f);
  manager_->CloseRedEnvelope();
  run(0.3);
  EXPECT_TRUE(shown(manager_->getPacketEffectObj));
  EXPECT_EQ(text(manager_->getPacketEffectText), "0.30");
  EXPECT_EQ(text(manager_->cashNum), "0元");
  run(1.2);
  EXPECT_FALSE(shown(manager_->getPacketEffectObj));
  // Counted from the close, the flying amount is gone by 1.5 s, the balance is 1.3 by 2.1 s, and
  // the label has caught up by 2.7 s.
  run(0.6);
  EXPECT_FLOAT_EQ(manager_->GetPlayerMoney(), 1.3f);
  run(0.6);
  EXPECT_EQ(text(manager_->cashNum), "¥1.3") << "rolled up to the new balance";
}

TEST_F(RedEnvelopeWindowsTest, TheHaveOneHintDropsThenFliesIntoTheCornerButton) {
  // Puts the button at a known place, so that the end of the flight can be checked against x =
  // 300.
  manager_->getAD->transform().set_local_position({300.0f, -500.0f, 0.0f});
  manager_->ShowHaveOneAnim();
  EXPECT_TRUE(shown(manager_->haveOne));
  run(0.55);
  EXPECT_NEAR(manager_->haveOne->transform().local_position().y, 252.0f, 1.0f);
  run(1.1);
  EXPECT_FALSE(shown(manager_->haveOne));
  // The transform can still be read once the hint is hidden: it ended at 0.3 of its size over the
  // button.
  EXPECT_NEAR(manager_->haveOne->transform().local_scale().x, 0.3f, 1e-3f);
  EXPECT_NEAR(manager_->haveOne->transform().position().x, 300.0f, 1e-2f);
}

TEST_F(RedEnvelopeWindowsTest, TheCornerButtonShowsTheBalanceOrThePendingPacket) {
  manager_->GetCashHandler();
  EXPECT_TRUE(shown(manager_->haveOpen));
  EXPECT_EQ(text(manager_->haveOpenTitle), "红包余额");
  EXPECT_EQ(text(manager_->allRedNum), "<color=#A05614><size=120>0</size></color>");
  manager_->CloseRedEnvelope();
  run(0.3);
  offer();
  // Closing without opening does not use the packet up, so the corner button brings the wait-open
  // window back instead of the balance.
  manager_->CloseRedEnvelope();
  run(0.3);
  manager_->GetCashHandler();
  EXPECT_TRUE(shown(manager_->waitOpen));
}

TEST_F(RedEnvelopeWindowsTest, OverseasTheTextsComeFromTheLanguageTable) {
  config_.isAbroad = true;
  manager_->Init(config_, listener_);
  manager_->RefreshState();
  EXPECT_EQ(text(manager_->cashNum), "$0");
  EXPECT_EQ(text(manager_->fillInfoCashTips), "满100元可提现");
  EXPECT_EQ(text(manager_->haveOpenCashTips), "满100元即可提现");
  EXPECT_EQ(text(manager_->recordInfoCashLimitTips), "金额：100元");
}

class RedEnvelopeEnglishTest : public redpacket_test::ManagerFixture {
 protected:
  // "fr" has no texts of its own here, which is what makes the fallback to English visible.
  RedEnvelopeEnglishTest() : ManagerFixture("fr") {}
};

TEST_F(RedEnvelopeEnglishTest, AnotherSystemLanguageGetsTheEnglishTexts) {
  init_and_login();
  // 100 - 99.5 leaves "0.50" in the tip with two decimals, while the balance label uses the short
  // form "99.5".
  manager_->SetPlayerMoney(99.5f, false);
  EXPECT_EQ(text(manager_->haveOpenCashTips), "Earn ¥0.50 more to withdraw");
  manager_->RefreshState();
  EXPECT_EQ(text(manager_->cashNum), "¥99.5");
  manager_->ShowWaitOpen();
  EXPECT_NE(text(manager_->waitOpenDesc).find("Congratulations!"), std::string::npos);
  config_.isAbroad = true;
  manager_->Init(config_, listener_);
  EXPECT_EQ(text(manager_->fillInfoCashTips), "Withdraw from $100");
}

}  // namespace
