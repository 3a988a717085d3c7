/*
 * Checks how a login reply, the stored preferences and the shown balance fit together, and how
 * Init picks the server address. A test fills the preferences and the server's replies first, then
 * lets init_and_login() run the exchange, and reads the manager's fields, its labels and the
 * store. The balance is stored per account, under the player id followed by "PlayerMoney".
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "engine/system/random.h"
#include "redpacket/manager_fixture.h"
#include "redpacket/net/network_manager.h"

namespace {

using namespace kavo;

class RedEnvelopeAccountTest : public redpacket_test::ManagerFixture {
 protected:
  engine::Prefs& prefs() { return engine::Prefs::current(); }
};

TEST_F(RedEnvelopeAccountTest, ALoginWithoutBalanceOrLimitKeepsTheStoredOnes) {
  prefs().set_string("PlayerId", "1024");
  prefs().set_float("1024PlayerMoney", 12.5f);
  // Zero means "not given" for both values: the stored 12.5 stays the balance and the limit
  // remains 100.
  reply("login/v2", R"({"id":1024,"hasRedPacket":false,"sumCash":0,"cashLimit":0})");
  init_and_login();
  EXPECT_FLOAT_EQ(manager_->GetPlayerMoney(), 12.5f);
  EXPECT_FLOAT_EQ(manager_->playerMoney, 12.5f);
  EXPECT_EQ(manager_->cashLimit, 100);
  EXPECT_EQ(text(manager_->cashNum), "12.5元");
  EXPECT_TRUE(manager_->isLoginSuccess);
  EXPECT_EQ(manager_->playerId, 1024);
  EXPECT_EQ(listener_->calls, std::vector<std::string>{"onInitSuccess"});
}

TEST_F(RedEnvelopeAccountTest, TheNewPlayerIdIsStoredBeforeItsBalance) {
  prefs().set_string("PlayerId", "7");
  prefs().set_float("7PlayerMoney", 40.0f);
  // The id must change first: if the balance went in before it, 3.5 would overwrite the 40.0 under
  // "7PlayerMoney".
  reply("login/v2", R"({"id":1024,"hasRedPacket":false,"sumCash":3.5,"cashLimit":50})");
  init_and_login();
  EXPECT_EQ(prefs().get_string("PlayerId"), "1024");
  EXPECT_FLOAT_EQ(prefs().get_float("1024PlayerMoney"), 3.5f);
  EXPECT_FLOAT_EQ(prefs().get_float("7PlayerMoney"), 40.0f) << "another account's balance stays its own";
  EXPECT_EQ(text(manager_->cashNum), "3.5元");
  EXPECT_EQ(manager_->cashLimit, 50);
}

TEST_F(RedEnvelopeAccountTest, AServerBalanceShowsTwoDecimalsAndAStoredOneItsShortestForm) {
  init_and_login();
  manager_->SetPlayerMoney(0.3f, false);
  EXPECT_EQ(text(manager_->cashNum), "0.30元");
  // A zero leaves the stored 0.3 in place, but shows it in the stored form, 0.3 instead of 0.30.
  manager_->SetPlayerMoney(0.0f, false);
  EXPECT_EQ(text(manager_->cashNum), "0.3元");
  EXPECT_FLOAT_EQ(manager_->GetPlayerMoney(), 0.3f);
}

TEST_F(RedEnvelopeAccountTest, AnEmptyAddressListLeavesRedPacketsOff) {
  config_.redPacketServerUrl.clear();
  manager_->Init(config_, listener_);
  manager_->CheckRedPacket(nullptr, nullptr);
  settle();
  EXPECT_FALSE(manager_->isInit);
  EXPECT_FALSE(shown(manager_->RedEnvelope));
  EXPECT_TRUE(paths().empty());
  EXPECT_TRUE(log_.has_error("redPacketServerUrl is empty"));
}

TEST_F(RedEnvelopeAccountTest, ASecondInitSendsNoSecondLogin) {
  init_and_login();
  manager_->Init(config_, listener_);
  deliver();
  EXPECT_EQ(sent("login/v2"), 1);
}

TEST_F(RedEnvelopeAccountTest, TheAddressIsDrawnFromTheSeededAsideStream) {
  const net_test::RefusingPort refusing;
  const std::string base = "http://127.0.0.1:" + std::to_string(refusing.port());
  config_.redPacketServerUrl = {base + "/a", base + "/b", base + "/c"};
  // Without this, the first draw(5) could spend values on the id that the second does not, and the
  // lists would differ.
  static_cast<void>(NetworkManager::GetUDID());  // made once, from the same stream
  const auto draw = [this](std::uint64_t seed) {
    engine::Random::seed(seed);
    std::vector<std::string> urls;
    for (int i = 0; i < 8; ++i) {
      manager_->Init(config_, listener_);
      urls.push_back(manager_->url);
    }
    return urls;
  };
  const std::vector<std::string> first = draw(5);
  EXPECT_EQ(draw(5), first);
  // Eight draws from three addresses; finding the middle one shows that the pick is not fixed to
  // the first.
  EXPECT_NE(std::find(first.begin(), first.end(), base + "/b"), first.end());
  EXPECT_EQ(RedPacketSession::Instance().url, manager_->url);
  // Lets the failing logins end while the refusing port still exists.
  deliver();
}

}  // namespace
