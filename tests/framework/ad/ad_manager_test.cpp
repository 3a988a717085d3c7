/*
 * Drives the ad manager through probe adapters and reads the results from the call journal, the
 * preferences and the tracked events. The fixture's init calls InitAd and runs one frame, so the
 * adapters' init calls and the first background preloads are already journaled when a test begins
 * its own steps. Tests that compare calls therefore clear the journal just before the step they
 * examine. Show listeners are fired by the test itself, in the role of the ad network.
 */
#include "framework/ad/ad_manager.h"

#include <stdexcept>

#include "ad_fixture.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_layout.h"
#include "framework/ad/reenter_ad.h"
#include "framework/config/record_json.h"
#include "support/log_capture.h"

namespace {

using namespace ad_test;

// With 0 seconds the background preload runs once at the start; a positive value repeats it. Most
// tests pass 0 so that no later preload mixes with the calls they check.
GameConfig withInterval(int seconds) {
  GameConfig config;
  config.adLoadInterval = seconds;
  return config;
}

using AdManagerTest = AdFixture;

TEST_F(AdManagerTest, ReadinessStreaksCountEqualAnswersInARow) {
  init({probeRecord("A", {.reward = true})}, withInterval(0));
  struct Step {
    bool ready;
    const char* canShow;
    const char* numCount;
  };
  // The count belongs to the current answer: true gives 1, true again gives 2, and the change to
  // false starts over at 1.
  for (const Step s : {Step{true, "True", "1"}, Step{true, "True", "2"}, Step{false, "False", "1"}}) {
    ProbeJournal::rewardReady["A"] = s.ready;
    EXPECT_EQ(manager().canShowRewardAd(true), s.ready);
    const auto sent = events("CanShowReward");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().parameters->at("canShow"), s.canShow);
    EXPECT_EQ(sent.back().parameters->at("numCount"), s.numCount);
  }
  ProbeJournal::calls.clear();
  // The table still says false, so this second false in a row takes the streak from 1 to 2. The
  // journal was cleared first to show that this check starts no preload either.
  EXPECT_FALSE(manager().isRewardReady());
  EXPECT_EQ(manager().rewardStreak(), 2) << "an untracked check still moves the streak";
  EXPECT_EQ(events("CanShowReward").size(), 3u) << "an untracked check sends nothing";
  EXPECT_EQ(count("A:preloadReward"), 0u);
}

TEST_F(AdManagerTest, BackgroundPreloadsRunOnceWithoutIntervalAndRepeatWithOne) {
  struct Case {
    int interval;
    std::size_t preloads;
  };
  // 95 frames of 0.1 s make 9.5 s. With an interval of 4 the preloads fall at about 0, 4 and 8 s,
  // which is three; with 0 only the first one happens.
  for (const Case c : {Case{0, 1}, Case{4, 3}}) {
    ProbeJournal::reset();
    engine::FrameClock own_clock;
    engine::Scene own_scene{own_clock};
    auto* ads = KavoGames::ad::AdManager::Instance();
    ads->InitAd({probeRecord("A", {.reward = true, .interstitial = true})},
                std::make_shared<const GameConfig>(withInterval(c.interval)));
    for (int frame = 0; frame < 95; ++frame) own_scene.tick(0.1, 0.1);
    EXPECT_EQ(count("A:preloadInterstitial"), c.preloads) << "interval " << c.interval;
    EXPECT_EQ(count("A:preloadReward"), c.preloads) << "interval " << c.interval;
    // Entry 0 is the adapter's own init call, so entry 1 is the first call made after it.
    EXPECT_EQ(ProbeJournal::calls[1], "A:preloadInterstitial") << "the interstitial sequence starts first";
  }
}

TEST_F(AdManagerTest, PreloadAfterCloseFollowsBothDismissAndCloseAfterTheCallersCallback) {
  GameConfig config = withInterval(0);
  config.preloadAdAfterClose = true;
  init({probeRecord("A", {.interstitial = true})}, config);
  ProbeJournal::interstitialReady["A"] = true;
  ProbeJournal::calls.clear();
  auto listener = std::make_shared<AdShowListener>();
  listener->onCloseListener += [](const std::string&) { ProbeJournal::calls.push_back("caller:close"); };
  manager().ShowInterstitialWithKey(listener, "CloseRedPacket");
  // This is the listener that reached the adapter, so firing it takes the same path as a network's
  // callback.
  const ShowListenerPtr shown = ProbeJournal::lastShowListener["A"];
  ASSERT_TRUE(shown);
  ProbeJournal::calls.clear();
  shown->onDissmiss("i1");
  shown->onClose("i1");
  // The dismiss causes the first preload. The close runs the caller's callback and then causes the
  // second, so a network that reports both events gets two preloads.
  EXPECT_EQ(ProbeJournal::calls,
            (std::vector<std::string>{"A:preloadInterstitial", "caller:close", "A:preloadInterstitial"}));
  EXPECT_EQ(prefs.get_int("InterstitialShowCount"), 1);
  EXPECT_EQ(events("Interstitial_RequestShow").size(), 1u);
}

TEST_F(AdManagerTest, AThrowingCloseCallbackIsLoggedAndThePreloadStillRuns) {
  GameConfig config = withInterval(0);
  config.preloadAdAfterClose = true;
  init({probeRecord("A", {.reward = true})}, config);
  ProbeJournal::rewardReady["A"] = true;
  auto listener = std::make_shared<AdShowListener>();
  // A bare listener lets this exception through to whoever fires it. The one the manager hands to
  // the adapter must not: an escaping exception would fail the test at onClose below and skip the
  // preload.
  listener->onCloseListener += [](const std::string&) { throw std::runtime_error("reward failed"); };
  manager().ShowRewardBasedVideoWithKey(listener, "prop_boom");
  ProbeJournal::calls.clear();
  test_support::LogCapture log;
  ProbeJournal::lastShowListener["A"]->onClose("r1");
  EXPECT_TRUE(log.has_error("reward failed"));
  EXPECT_EQ(count("A:preloadReward"), 1u);
  EXPECT_EQ(prefs.get_int("RewardShowCount"), 1);
  EXPECT_EQ(events("RewardVideo_ReqeustShow").size(), 1u);
}

TEST_F(AdManagerTest, ABannerAskedBeforeInitIsShownByInit) {
  // No adapter exists yet, so the manager has to remember the request until InitAd can serve it.
  manager().showBannerAd();
  EXPECT_FALSE(manager().canShowRewardAd(true)) << "no adapter yet";
  EXPECT_TRUE(events("CanShowReward").empty());
  init({probeRecord("A", {.banner = true})}, withInterval(0));
  EXPECT_EQ(ProbeJournal::who("showBanner"), (std::vector<std::string>{"A"}));
  manager().hideBanner();
  EXPECT_EQ(ProbeJournal::who("hideBanner"), (std::vector<std::string>{"A"}));
}

TEST_F(AdManagerTest, InitStoresTheFirstRecordAndShowsItsSplash) {
  AdConfig first = probeRecord("A", {.splash = true});
  // The switch is read from the record. With it off, InitAd must not create the re-entry object at
  // all.
  first.enableReenterAd = false;
  // B also allows a splash, yet only A shows one and only A's record is stored, so the order of
  // the records matters.
  init({first, probeRecord("B", {.splash = true})}, withInterval(0));
  EXPECT_EQ(prefs.get_string("ADManagerConfig"), KavoGames::Config::ToJson(first));
  EXPECT_EQ(ProbeJournal::who("showSplash"), (std::vector<std::string>{"A"}));
  EXPECT_FALSE(KavoGames::ad::ReenterAd::IsInstantiated());
}

TEST_F(AdManagerTest, PreProcessOffersTheStoredSplashBeforeInit) {
  AdConfig stored = probeRecord("A", {.splash = true});
  stored.splashID = "splash-unit";
  // Plays the part of an earlier run that left its first record in the preferences; PreProcess
  // works from this alone, before InitAd.
  prefs.set_string("ADManagerConfig", KavoGames::Config::ToJson(stored));
  std::vector<std::string> offered;
  manager().SetPreSplashAction([&](const std::string& id) { offered.push_back(id); });
  manager().PreProcess();
  EXPECT_EQ(offered, (std::vector<std::string>{"splash-unit"}));

  test_support::LogCapture log;
  prefs.set_string("ADManagerConfig", "{not json");
  manager().PreProcess();
  EXPECT_TRUE(log.has_error("解析本地广告配置出错"));
  // Still the one offer from the good record: broken JSON is logged and offers no splash, and
  // PreProcess does not throw.
  EXPECT_EQ(offered.size(), 1u);
}

TEST_F(AdManagerTest, ANativeRectangleIsPlacedFromTheTopLeftWithItsInset) {
  engine::Screen::set_size({1080, 1920});
  init({probeRecord("A", {.native = true})}, withInterval(0));
  engine::GameObject& root = scene.create("Canvas");
  root.add_component<engine::Canvas>();
  engine::GameObject& image = scene.create("nativeImage", &root.transform());
  image.add_component<engine::RectLayout>().set_size({600.0f, 400.0f});
  struct Case {
    int bound;
    const char* expected;
  };
  // The 600x400 rectangle sits at the centre of the 1080x1920 screen, so its left edge is 540-300
  // = 240 and its top is 960-200 = 760. A bound of 10 moves the left and top edges in by 10 and
  // takes 10 from width and height. The right edge stays at 250+590 = 840 and the bottom at
  // 770+390 = 1160.
  for (const Case c : {Case{0, "A:showNative 240 760 600 400 level_native"},
                       Case{10, "A:showNative 250 770 590 390 level_native"}}) {
    ProbeJournal::calls.clear();
    manager().showNative(image, c.bound, 0, "level_native", nullptr);
    EXPECT_EQ(ProbeJournal::calls, (std::vector<std::string>{c.expected})) << "bound " << c.bound;
  }
  EXPECT_TRUE(manager().isShowingNative);
  ProbeJournal::calls.clear();
  manager().showLastNative();
  // The repeat uses the last placement, including its bound of 10 and its position name.
  EXPECT_EQ(ProbeJournal::calls, (std::vector<std::string>{"A:showNative 250 770 590 390 level_native"}));
  manager().hideNative();
  EXPECT_FALSE(manager().isShowingNative);
}

}  // namespace
