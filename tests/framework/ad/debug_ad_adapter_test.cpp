#include "framework/ad/debug_ad_adapter.h"

#include "ad_fixture.h"

namespace {

using namespace ad_test;

class DebugAdAdapterTest : public AdFixture {
 protected:
  DebugAdAdapter makeAdapter() {
    DebugAdAdapter adapter;
    AdConfig record;
    record.adID = "debug";
    record.rewardID = "reward-unit";
    record.interstitialID = "inter-unit";
    adapter.init("", "", record);
    return adapter;
  }
};

TEST_F(DebugAdAdapterTest, ARewardedVideoClosesOnceInTheNextFrameWithTheRewardID) {
  DebugAdAdapter adapter = makeAdapter();
  auto listener = std::make_shared<AdShowListener>();
  std::vector<std::string> closes;
  bool completed = false;
  listener->onCloseListener += [&](const std::string& code) { closes.push_back(code); };
  listener->onCompleteListener += [&](const std::string&) { completed = true; };
  adapter.showRewardVideo(listener, "resurgence");
  EXPECT_TRUE(closes.empty()) << "the close comes after the show call, as from a network";
  EXPECT_EQ(events("DebugReward").size(), 1u);
  run(0.3);
  EXPECT_EQ(closes, (std::vector<std::string>{"reward-unit"}));
  EXPECT_FALSE(completed);
}

TEST_F(DebugAdAdapterTest, AnInterstitialWithoutListenerOnlyTracks) {
  DebugAdAdapter adapter = makeAdapter();
  adapter.showInterstitialAd(nullptr, "CloseRedPacket");
  run(0.3);
  EXPECT_EQ(events("DebugInterstitial").size(), 1u);
}

TEST_F(DebugAdAdapterTest, ReadinessFollowsTheSetting) {
  DebugAdAdapter adapter = makeAdapter();
  EXPECT_TRUE(adapter.canShowRewardAd());
  KavoGames::Config::Settings settings;
  settings.debugAdReady = false;
  KavoGames::Config::Settings::Install(settings);
  EXPECT_FALSE(adapter.canShowRewardAd());
  EXPECT_FALSE(adapter.canShowInterstitialAd());
}

}  // namespace
