/*
 * Asks PuzzleADManager for rewarded videos and checks the tip shown, the reward steps and the
 * analytics events. A test usually calls initAds() to set up the ad manager with one network,
 * setReady() to decide whether the debug network has a video, and then request(), which returns
 * the tip. Failures in a row add up until the tip changes to a restart; a video that is shown ends
 * that run, and its close runs the callback and raises the counters. Preferences, clock, settings
 * and counters are process-wide, so SetUp gives them known values.
 */
#include "game/ads/puzzle_ad_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "engine/scene/scene.h"
#include "engine/system/network_reachability.h"
#include "engine/time/frame_clock.h"
#include "engine/time/wall_clock.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/ad/ad_adapter_registry.h"
#include "framework/ad/ad_manager.h"
#include "framework/ad/debug_ad_adapter.h"
#include "framework/config/config_manager.h"
#include "framework/config/game_config.h"
#include "framework/config/settings.h"
#include "framework/tracking/analytics_client.h"
#include "framework/tracking/desktop_analytics_client.h"
#include "game/play/global_setting.h"
#include "game/play/short_date.h"
#include "game/screens/game_texts.h"
#include "game/screens/tips_manager.h"
#include "game/ui_test_support.h"
#include "phonewheel/phone_wheel_manager.h"
#include "support/log_capture.h"
#include "support/quiet_ad_adapter.h"

namespace {

using KavoGames::ad::AdConfig;
using KavoGames::ad::AdManager;

/// A misbehaving network that closes every rewarded video twice.
class TwiceClosingAdAdapter final : public test_support::QuietAdAdapter {
 public:
  // Only closes are reported, both before the call returns, so the rewards seen in the test come
  // from onClose alone.
  void showRewardVideo(KavoGames::ad::ShowListenerPtr listener, const std::string&) override {
    listener->onClose("twice");
    listener->onClose("twice");
  }
};

class PuzzleADManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Prefs::install(&prefs);
    engine::WallClock::install(wall);
    engine::Network::set_reachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    KavoGames::Config::ConfigManager<GameConfig>::Instance().SetConfig(GameConfig{});
    setReady(false);
    KavoGames::Tracking::AnalyticsClient::install(analytics);
    // This counter and the next are static and outlive a test; the tests expect exact values, so
    // both start at zero.
    GlobalSetting::preloadCount = 0;
    PhoneWheel::PhoneWheelManager::AdTaskCount = 0;
    // The player is created on the fixed clock's current local date, which makes every test start
    // on the first day.
    prefs.set_string("newUserCreateTime", shortDateText(wall->local_tm()));

    engine::GameObject& box = scene.create("tipsFather");
    engine::GameObject& label = scene.create("tips", &box.transform());
    auto& toast = scene.create("TipsManager").add_component<TipsManager>();
    // The toast's box and label are wired by hand; request() reads the tip from this label.
    toast._tipsFather = &box.add_component<engine::Image>();
    toast._tips = &label.add_component<engine::Text>();
    tips = &toast;
  }
  void TearDown() override {
    KavoGames::Tracking::AnalyticsClient::install(nullptr);
    KavoGames::Config::Settings::Install(KavoGames::Config::Settings{});
    engine::Network::set_reachability(std::nullopt);
    engine::WallClock::install(nullptr);
    // The store is a member of this fixture, so the global pointer must be cleared before the
    // member is destroyed.
    engine::Prefs::install(nullptr);
  }

  static void setReady(bool ready) {
    // Starts from default settings each time, so a call also undoes any other setting installed
    // before.
    KavoGames::Config::Settings settings;
    settings.debugAdReady = ready;
    KavoGames::Config::Settings::Install(settings);
  }
  void initAds(const std::string& adID, GameConfig config = {}) {
    AdConfig record;
    record.adID = adID;
    record.enableReward = true;
    record.enableInterstitial = true;
    // Overrides the caller's value, in this function's own copy. With no interval between loads,
    // the single tick of run(0.1) is enough before a video is asked for.
    config.adLoadInterval = 0;
    AdManager::Instance()->InitAd({record}, std::make_shared<const GameConfig>(config));
    run(0.1);
  }
  void run(double seconds) {
    // The small slack absorbs rounding: ten additions of 0.1 give slightly less than 1.0, so
    // without it run(1.0) would make an eleventh tick.
    for (double t = 0.0; t < seconds - 1e-9; t += 0.1) scene.tick(0.1, 0.1);
  }
  /// Asks for a video; returns the tip shown (empty if none), after letting the toast go.
  std::string request(std::function<void()> callback = {}) {
    // Cleared first, so an empty result means that no tip was shown and not that an old one was
    // read.
    tips->_tips->set_text("");
    PuzzleADManager::Instance()->ShowRewardVideo("prop_boom", std::move(callback));
    // Read before any tick, so the tip has to be set within the ShowRewardVideo call itself.
    const std::string shown = tips->_tips->text();
    run(2.0);
    return shown;
  }
  std::vector<std::string> newUserEvents() {
    std::vector<std::string> found;
    for (const std::string& name : analytics->event_names())
      if (name.rfind("new_user_ad_rv_show", 0) == 0) found.push_back(name);
    return found;
  }

  engine::Prefs prefs;
  std::shared_ptr<KavoGames::Tracking::DesktopAnalyticsClient> analytics =
      std::make_shared<KavoGames::Tracking::DesktopAnalyticsClient>();
  // 04:00 UTC with an offset of 8 hours is local noon on 14 March 2026, well away from midnight,
  // so advancing by 24 hours moves the local date by exactly one day.
  std::shared_ptr<engine::FixedWallClock> wall = std::make_shared<engine::FixedWallClock>(
      std::chrono::sys_days{std::chrono::year{2026} / 3 / 14} + std::chrono::hours{4}, 8 * 3600);
  engine::FrameClock clock;
  engine::Scene scene{clock};
  TipsManager* tips = nullptr;
};

TEST_F(PuzzleADManagerTest, TipsAskForPatienceThenForARestart) {
  initAds("debug");
  // The first four failures in a row ask for patience; from the fifth on the tip suggests a
  // restart.
  for (int failure = 1; failure <= 4; ++failure)
    EXPECT_EQ(request(), gameTexts().noVideoLater) << "failure " << failure;
  EXPECT_EQ(request(), gameTexts().noVideoRestart) << "failure 5";
  EXPECT_EQ(request(), gameTexts().noVideoRestart) << "failure 6";
  setReady(true);
  EXPECT_EQ(request(), "") << "a ready video shows no tip";
  // Showing a video clears the count, so the next failure is number one again.
  EXPECT_EQ(PuzzleADManager::Instance()->failedShowCount, 0);
  setReady(false);
  EXPECT_EQ(request(), gameTexts().noVideoLater) << "a success starts the run again";
}

TEST_F(PuzzleADManagerTest, WithoutNetworkTheTipSaysSoUntilTheRestartTip) {
  initAds("debug");
  engine::Network::set_reachability(engine::NetworkReachability::NotReachable);
  for (int failure = 1; failure <= 4; ++failure)
    EXPECT_EQ(request(), gameTexts().noNetwork) << "failure " << failure;
  // The restart tip takes precedence: the fifth failure shows it even though the network is still
  // down.
  EXPECT_EQ(request(), gameTexts().noVideoRestart);
}

TEST_F(PuzzleADManagerTest, TipsAreInTheSystemLanguage) {
  struct Case {
    const char* language;
    engine::NetworkReachability network;
    int failures;
    const char* tip;
  };
  const Case cases[] = {
      {"zh-Hans", engine::NetworkReachability::ReachableViaLocalAreaNetwork, 1, "视频还没准备好，请稍后再试"},
      {"zh-Hans", engine::NetworkReachability::NotReachable, 1, "连接失败，请检查您的网络"},
      {"zh-Hans", engine::NetworkReachability::ReachableViaLocalAreaNetwork, 5,
       "视频还没准备好，请尝试重启游戏"},
      {"en", engine::NetworkReachability::ReachableViaLocalAreaNetwork, 1,
       "The video is not ready yet. Please try again later."},
      {"en", engine::NetworkReachability::NotReachable, 1, "Cannot connect. Please check your network."},
      {"en-GB", engine::NetworkReachability::ReachableViaLocalAreaNetwork, 5,
       "The video is not ready yet. Please try restarting the game."},
  };
  initAds("debug");
  for (const Case& c : cases) {
    const ui_test::LanguageScope language{c.language};
    engine::Network::set_reachability(c.network);
    // Set to one less than wanted, so this request is failure number c.failures. It also drops the
    // count left by the case before.
    PuzzleADManager::Instance()->failedShowCount = c.failures - 1;
    EXPECT_EQ(request(), c.tip) << c.language << ", failure " << c.failures;
  }
}

TEST_F(PuzzleADManagerTest, TipsBeforeTheAdManagerIsReady) {
  // Nothing calls initAds() here; the request must still end in the ordinary first-failure tip.
  EXPECT_EQ(request(), gameTexts().noVideoLater);
}

TEST_F(PuzzleADManagerTest, AClosedVideoRunsTheRewardSteps) {
  GameConfig milestonesOn;
  milestonesOn.OpenMLP = true;
  KavoGames::Config::ConfigManager<GameConfig>::Instance().SetConfig(milestonesOn);
  initAds("debug");
  setReady(true);
  // Two videos are already counted, so this one is the third and sends the event ending in _3.
  prefs.set_int("showRewardCount", 2);
  int rewarded = 0;
  EXPECT_EQ(request([&] { ++rewarded; }), "");
  EXPECT_EQ(rewarded, 1);
  EXPECT_EQ(PhoneWheel::PhoneWheelManager::AdTaskCount, 1);
  EXPECT_EQ(prefs.get_int("showRewardCount"), 3);
  EXPECT_EQ(analytics->events("mlp_red_rv_show").size(), 1u);
  EXPECT_FALSE(prefs.has_key("mlp_red_rv_show")) << "sent every time, so no marker";
  EXPECT_EQ(newUserEvents(), (std::vector<std::string>{"new_user_ad_rv_show_3"}));
}

TEST_F(PuzzleADManagerTest, NewUserEventsOnlyOnTheFirstDay) {
  initAds("debug");
  setReady(true);
  EXPECT_EQ(request(), "");
  EXPECT_EQ(newUserEvents(), (std::vector<std::string>{"new_user_ad_rv_show"}));
  // The next video is number 5, but the clock has moved past the creation date, so the list of
  // events must not grow.
  prefs.set_int("showRewardCount", 4);
  wall->advance(std::chrono::hours(24));
  EXPECT_EQ(request(), "");
  EXPECT_EQ(prefs.get_int("showRewardCount"), 5);
  EXPECT_EQ(newUserEvents(), (std::vector<std::string>{"new_user_ad_rv_show"}))
      << "nothing at 5 the next day";
}

TEST_F(PuzzleADManagerTest, AVideoClosedTwiceRewardsTwice) {
  // The adapter registered under this name serves the network ID "twice" below, so the two must be
  // changed together.
  KavoGames::ad::RegisterAdAdapter("TwiceAdAdapter",
                                   [] { return std::make_unique<TwiceClosingAdAdapter>(); });
  initAds("twice");
  int rewarded = 0;
  EXPECT_EQ(request([&] { ++rewarded; }), "");
  // A repeated close is not filtered out: each one runs the callback and raises both counters.
  EXPECT_EQ(rewarded, 2);
  EXPECT_EQ(prefs.get_int("showRewardCount"), 2);
  EXPECT_EQ(PhoneWheel::PhoneWheelManager::AdTaskCount, 2);
}

TEST_F(PuzzleADManagerTest, PreloadADAsksTheAdManagerWhenManualLoadIsOn) {
  GlobalSetting::preloadAD();
  // The count goes up whether or not there is an ad manager to do the loading.
  EXPECT_EQ(GlobalSetting::preloadCount, 1) << "counted before the ad manager exists";
  GameConfig config;
  config.openManualADLoad = true;
  initAds("debug", config);
  // Capturing starts after initAds(), so messages from the first loading cannot satisfy the checks
  // below.
  test_support::LogCapture log;
  GlobalSetting::preloadAD();
  EXPECT_TRUE(log.has(engine::LogType::Message, "preload debug reward ad!"));
  EXPECT_TRUE(log.has(engine::LogType::Message, "preload debug interstitial ad!"));
  EXPECT_EQ(GlobalSetting::preloadCount, 2);
}

}  // namespace
