/*
 * Checks that AdConfig splits its identifier strings at commas without trimming or dropping
 * pieces, and that a load timeout counts only when positive. One table of strings runs through
 * both splitters by member pointer, so the interstitial and reward lists are held to the same
 * rule.
 */
#include "framework/config/ad_config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using KavoGames::Config::AdConfig;
using Pieces = std::vector<std::string>;

TEST(AdConfig, IdentifiersSplitAtEveryCommaKeepingEmptyPieces) {
  struct Case {
    const char* ids;
    Pieces pieces;
  };
  const std::vector<Case> cases = {
      {"", {""}},
      {"one", {"one"}},
      {"a,,b", {"a", "", "b"}},
      {" a , b", {" a ", " b"}},
      {",", {"", ""}},
  };
  // Ties each source field to its getter, so a getter reading the other field would miss the case
  // text.
  struct Splitter {
    std::string AdConfig::*ids;
    Pieces (AdConfig::*split)() const;
  };
  for (const Splitter& s : {Splitter{&AdConfig::interstitialID, &AdConfig::getInterstitialIDs},
                            Splitter{&AdConfig::rewardID, &AdConfig::getRewardIDs}}) {
    for (const Case& c : cases) {
      AdConfig config;
      config.*s.ids = c.ids;
      EXPECT_EQ((config.*s.split)(), c.pieces) << c.ids;
    }
  }
}

TEST(AdConfig, LoadTimeoutCountsOnlyAboveZero) {
  for (const auto& [timeout, expected] : std::vector<std::pair<int, bool>>{{-1, false}, {0, false}, {1, true}}) {
    AdConfig config;
    config.loadTimeout = timeout;
    EXPECT_EQ(config.checkLoadTimeout(), expected) << timeout;
  }
}

}  // namespace
