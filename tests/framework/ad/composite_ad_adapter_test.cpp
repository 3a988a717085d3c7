/*
 * Checks how the composite adapter spreads one call over the adapters it built from a list of
 * records. Enable flags decide which adapters may be reached, record order decides who comes
 * first, and the operation decides whether one or all of those enabled are called. The probes
 * journal each call under their label, so a test can see who was reached and who was left alone.
 */
#include "framework/ad/composite_ad_adapter.h"

#include <gtest/gtest.h>

#include "probe_ad_adapter.h"
#include "support/log_capture.h"

namespace {

using namespace ad_test;
using Labels = std::vector<std::string>;

class CompositeAdAdapterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The composite makes its adapters through the registry, so the probe must be registered
    // before init runs.
    registerProbe();
    ProbeJournal::reset();
  }
  void build(const std::vector<AdConfig>& records) {
    composite.init(records);
    // Drops the init calls, so the journal holds only what the test itself causes.
    ProbeJournal::calls.clear();
  }
  CompositeAdAdapter composite;
};

TEST_F(CompositeAdAdapterTest, ReadinessIsAskedOfEnabledAdaptersUntilOneIsReady) {
  build({probeRecord("A", {}), probeRecord("B", {.reward = true}), probeRecord("C", {.reward = true})});
  // A would answer ready but has rewards disabled, so it is never asked. B is asked and says no, C
  // is asked and says yes.
  ProbeJournal::rewardReady = {{"A", true}, {"B", false}, {"C", true}};
  EXPECT_TRUE(composite.canShowRewardAd());
  EXPECT_EQ(ProbeJournal::who("canShowReward"), (Labels{"B", "C"}));
  ProbeJournal::calls.clear();
  composite.showRewardVideo(nullptr, "resurgence");
  // The show follows readiness, not mere order: B is enabled and comes first but is passed over
  // because it is not ready.
  EXPECT_EQ(ProbeJournal::who("showReward resurgence"), (Labels{"C"}));
  ProbeJournal::rewardReady["C"] = false;
  EXPECT_FALSE(composite.canShowRewardAd());
}

TEST_F(CompositeAdAdapterTest, EachOperationReachesTheAdaptersOfItsRule) {
  struct Case {
    const char* name;
    Flags flags;
    void (*call)(CompositeAdAdapter&);
    const char* journal;
    Labels reached;
  };
  // Two rules are covered. Showing a banner, a native ad or a splash, and hiding a native ad, stop
  // at the first enabled adapter. Hiding the banner and both preloads go to every enabled one.
  const Case cases[] = {
      {"showBannerAd",
       {.banner = true},
       [](CompositeAdAdapter& c) { c.showBannerAd(0, 0, false, nullptr); },
       "showBanner",
       {"A"}},
      {"hideBanner",
       {.banner = true},
       [](CompositeAdAdapter& c) { c.hideBanner(); },
       "hideBanner",
       {"A", "B"}},
      {"showNative",
       {.native = true},
       [](CompositeAdAdapter& c) { c.showNative(1, 2, 3, 4, "n"); },
       "showNative 1 2 3 4 n",
       {"A"}},
      {"hideNative", {.native = true}, [](CompositeAdAdapter& c) { c.hideNative(); }, "hideNative", {"A"}},
      {"showSplash", {.splash = true}, [](CompositeAdAdapter& c) { c.showSplash(); }, "showSplash", {"A"}},
      {"preloadRewardVideoAd",
       {.reward = true},
       [](CompositeAdAdapter& c) { c.preloadRewardVideoAd(true, nullptr, false); },
       "preloadReward",
       {"A", "B"}},
      {"preloadInterstitialAd",
       {.interstitial = true},
       [](CompositeAdAdapter& c) { c.preloadInterstitialAd(1080, 1920, true, nullptr, false); },
       "preloadInterstitial",
       {"A", "B"}},
  };
  for (const Case& c : cases) {
    CompositeAdAdapter fresh;
    // The disabled record stands first, so code that simply took the first adapter would fail.
    fresh.init({probeRecord("off", {}), probeRecord("A", c.flags), probeRecord("B", c.flags)});
    ProbeJournal::calls.clear();
    c.call(fresh);
    EXPECT_EQ(ProbeJournal::who(c.journal), c.reached) << c.name;
    // The label check sees only calls with the expected text; the total also catches a different
    // call made to some adapter.
    EXPECT_EQ(ProbeJournal::calls.size(), c.reached.size()) << c.name << ": a disabled adapter was reached";
  }
}

TEST_F(CompositeAdAdapterTest, NoEnabledInterstitialFiresNothing) {
  build({probeRecord("A", {.reward = true})});
  auto listener = std::make_shared<AdShowListener>();
  bool fired = false;
  listener->onErrorListener += [&](const std::string&, const std::string&) { fired = true; };
  composite.showInterstitialAd(listener, "CloseRedPacket");
  EXPECT_TRUE(ProbeJournal::calls.empty());
  // The caller hears nothing, not even an error, so code that waits for a callback must check
  // readiness first.
  EXPECT_FALSE(fired);
  EXPECT_FALSE(composite.canShowInterstitialAd());
}

TEST_F(CompositeAdAdapterTest, UnknownRecordsAreSkippedAndTheRestServed) {
  test_support::LogCapture log;
  AdConfig unknown;
  unknown.adID = "nosuch";
  unknown.enableReward = true;
  build({unknown, probeRecord("B", {.reward = true})});
  EXPECT_TRUE(log.has_error("AdAdapter is Null![adID=nosuch]"));
  ProbeJournal::rewardReady["B"] = true;
  EXPECT_TRUE(composite.canShowRewardAd());
  EXPECT_NE(composite.GetAdAdapter("probe"), nullptr);
  // Unlike creation through the registry, which ignores case, this lookup needs the adID exactly
  // as the record has it.
  EXPECT_EQ(composite.GetAdAdapter("Probe"), nullptr) << "GetAdAdapter compares exactly";
  // A composite stands for several records, so it has no single one to return.
  EXPECT_FALSE(composite.getConfig().has_value());
}

// The game shows a stand-in for the native ad unless the network that shows it draws it.
TEST_F(CompositeAdAdapterTest, TheNativeAdIsDrawnOnlyByANetworkThatDrawsIt) {
  AdConfig debug;
  debug.adID = "debug";
  debug.enableNative = true;
  struct Case {
    const char* name;
    std::vector<AdConfig> records;
    bool drawn;
  };
  // The answer depends on the first adapter with native ads enabled. In the second case A has them
  // off, so the debug adapter is the one that counts.
  const Case cases[] = {
      {"a probe shows it", {probeRecord("A", {.native = true}), debug}, true},
      {"the debug network shows it", {probeRecord("A", {.reward = true}), debug}, false},
      {"no network shows it", {probeRecord("A", {.reward = true})}, false},
  };
  for (const Case& c : cases) {
    CompositeAdAdapter adapters;
    adapters.init(c.records);
    EXPECT_EQ(adapters.drawsNative(), c.drawn) << c.name;
  }
}

}  // namespace
