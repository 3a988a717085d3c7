/*
 * Checks the debug adapter, which plays the part of an ad network without showing an ad: a show
 * call tracks an event and closes the listener a frame later. The tracker's output is observed
 * through the log, so the fixture subscribes to it and counts matching lines. Frames must be run
 * for the close to arrive.
 */
#include "framework/ad/debug_ad_adapter.h"

#include <algorithm>

#include "ad_fixture.h"
#include "engine/log/log.h"
#include "framework/config/game_config_helper.h"

namespace {

using namespace ad_test;

class DebugAdAdapterTest : public AdFixture {
 protected:
  // The maker's own tracker posts its records once a remote configuration opens it.
  void SetUp() override {
    // The base fixture installs the stores and clients first; the remote configuration and the log
    // subscription build on them.
    AdFixture::SetUp();
    GameConfig remote;
    remote.openDataTracker = true;
    KavoGames::Config::GameConfigHelper::SetGameConfig(std::make_shared<const GameConfig>(remote));
    subscription =
        engine::Log::subscribe([this](const engine::LogRecord& r) { lines.push_back(r.condition); });
  }
  void TearDown() override {
    // The subscribed callback holds this fixture's pointer, so it must be removed before the
    // fixture is destroyed.
    engine::Log::unsubscribe(subscription);
    KavoGames::Config::GameConfigHelper::SetGameConfig(nullptr);
    AdFixture::TearDown();
  }
  /// How many records named `name` the maker's own tracker posted.
  [[nodiscard]] long posted(const std::string& name) const {
    return std::count(lines.begin(), lines.end(), "####Kavo DataTracker: eventId:" + name);
  }
  std::vector<std::string> lines;
  engine::LogSubscriptionId subscription = 0;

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
  EXPECT_EQ(posted("DebugReward"), 1);
  EXPECT_TRUE(events("DebugReward").empty()) << "debug ads stay away from the outside services";
  // Three frames rather than one, so that a close fired again in a later frame would show up in
  // the list.
  run(0.3);
  EXPECT_EQ(closes, (std::vector<std::string>{"reward-unit"}));
  // Only the close is reported, so a reward must not depend on the complete callback when debug
  // ads are used.
  EXPECT_FALSE(completed);
}

TEST_F(DebugAdAdapterTest, AnInterstitialWithoutListenerOnlyTracks) {
  DebugAdAdapter adapter = makeAdapter();
  adapter.showInterstitialAd(nullptr, "CloseRedPacket");
  run(0.3);
  EXPECT_EQ(posted("DebugInterstitial"), 1);
}

TEST_F(DebugAdAdapterTest, ReadinessFollowsTheSetting) {
  DebugAdAdapter adapter = makeAdapter();
  EXPECT_TRUE(adapter.canShowRewardAd());
  KavoGames::Config::Settings settings;
  settings.debugAdReady = false;
  // Installed after the adapter was made: readiness is read from the settings at each call, not
  // remembered from init.
  KavoGames::Config::Settings::Install(settings);
  EXPECT_FALSE(adapter.canShowRewardAd());
  EXPECT_FALSE(adapter.canShowInterstitialAd());
}

}  // namespace
