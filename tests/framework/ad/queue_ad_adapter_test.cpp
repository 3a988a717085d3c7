/*
 * Checks the adapter that serves a list of single placements. Its init groups them into one record
 * per network and creates an adapter from each; later preloads take the placements of their ad
 * type in turn. The same probe is registered under two type names, so that "x" and "y" count as
 * separate networks.
 */
#include "framework/ad/queue_ad_adapter.h"

#include <gtest/gtest.h>

#include "probe_ad_adapter.h"

namespace {

using namespace ad_test;

AdPlacementConfig placement(const char* adID, const char* id, AdType type) { return {adID, id, type}; }

class QueueAdAdapterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerProbe("XAdAdapter");
    registerProbe("YAdAdapter");
    ProbeJournal::reset();
  }
  QueueAdAdapter queue;
};

TEST_F(QueueAdAdapterTest, PlacementsBecomeOneSyntheticRecordPerNetwork) {
  queue.init(2, 2,
             {placement("x", "r1", AdType::REWARD_AD), placement("x", "i1", AdType::INTERSTITIAL),
              placement("y", "r2", AdType::REWARD_AD), placement("x", "r3", AdType::REWARD_AD)});
  const std::vector<AdConfig>& records = queue.syntheticConfigs();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].adID, "x");
  // Rewards of one network are joined with commas in list order, even though y's r2 stands between
  // r1 and r3.
  EXPECT_EQ(records[0].rewardID, "r1,r3");
  EXPECT_EQ(records[0].interstitialID, "i1");
  EXPECT_TRUE(records[0].enableReward && records[0].enableInterstitial);
  EXPECT_EQ(records[1].adID, "y");
  EXPECT_EQ(records[1].rewardID, "r2");
  EXPECT_TRUE(records[1].enableReward);
  EXPECT_FALSE(records[1].enableInterstitial);
  EXPECT_EQ(ProbeJournal::calls, (std::vector<std::string>{"x:init", "y:init"}));
}

TEST_F(QueueAdAdapterTest, PreloadsGoRoundRobinAndSkipMissingNetworks) {
  // No adapter is registered for "gone". Its placement still uses up a turn: the four reward calls
  // go to r1, r0, r2 and r1, and the second leaves no entry.
  queue.init(0, 0,
             {placement("x", "r1", AdType::REWARD_AD), placement("x", "i1", AdType::INTERSTITIAL),
              placement("gone", "r0", AdType::REWARD_AD), placement("y", "r2", AdType::REWARD_AD)});
  ProbeJournal::calls.clear();
  for (int i = 0; i < 4; ++i) queue.preloadRewardVideoAd(true, nullptr, false);
  // Interstitials keep a turn of their own, so the reward calls do not shift it, and a single
  // placement simply repeats.
  queue.preloadInterstitialAd(1080, 1920, true, nullptr, false);
  queue.preloadInterstitialAd(1080, 1920, true, nullptr, false);
  EXPECT_EQ(ProbeJournal::calls,
            (std::vector<std::string>{"x:preloadReward r1", "y:preloadReward r2", "x:preloadReward r1",
                                      "x:preloadInterstitial i1", "x:preloadInterstitial i1"}));
}

TEST_F(QueueAdAdapterTest, WithoutPlacementsPreloadsDoNothing) {
  // An empty list must not break the choice of the next placement.
  queue.init(0, 0, {});
  queue.preloadRewardVideoAd(true, nullptr, false);
  queue.preloadInterstitialAd(1, 1, true, nullptr, false);
  EXPECT_TRUE(ProbeJournal::calls.empty());
  EXPECT_FALSE(queue.canShowRewardAd());
}

}  // namespace
