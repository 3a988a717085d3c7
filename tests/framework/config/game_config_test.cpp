/*
 * Checks the default values of the configuration records through their written JSON, the getters
 * of GameConfig through the IGameConfig interface, and the defaults left in place when a text sets
 * only a label. Going through ToJson ties a default to the key it is stored under, so a changed
 * value and a renamed key both fail.
 */
#include "framework/config/game_config.h"

#include "framework/config/game_config_group.h"
#include "framework/config/ios_update_config.h"
#include "framework/config/record_json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using KavoGames::Config::AdConfig;
using KavoGames::Config::GameConfigGroup;
using KavoGames::Config::IGameConfig;
using KavoGames::Config::ParseRecord;
using KavoGames::Config::ToJson;
using nlohmann::json;

// One expected default: `written` is the whole record as JSON text, and `pointer` is the JSON
// pointer to the value inside it, such as /redPacketConfig/isForceOpenRed for a field of a nested
// record.
struct DefaultCase {
  const char* record;
  std::string written;
  const char* pointer;
  json expected;
};

TEST(GameConfig, FreshRecordsHoldTheirDefaults) {
  const std::string game = ToJson(GameConfig{});
  const std::string group = ToJson(GameConfigGroup<GameConfig>{});
  const std::string ad = ToJson(AdConfig{});
  const std::string update = ToJson(IosUpdateConfig{});
  // Some names occur twice with different defaults: isForceOpenRed is true inside redPacketConfig
  // but false on GameConfig itself, and getRedPacketSuccessInterval is 50 there but 0 here. The
  // full pointer keeps the two apart.
  const std::vector<DefaultCase> cases = {
      {"GameConfig", game, "/userLabel", "UserA"},
      {"GameConfig", game, "/labelRatio", 100},
      {"GameConfig", game, "/adLoadInterval", 4},
      {"GameConfig", game, "/ReenterAdTime", 3},
      {"GameConfig", game, "/atadInfoParameters", json::array()},
      {"GameConfig", game, "/redPacketConfig/isOpenRedEnvelope", false},
      {"GameConfig", game, "/redPacketConfig/isForceOpenRed", true},
      {"GameConfig", game, "/redPacketConfig/getRedPacketSuccessInterval", 50.0},
      {"GameConfig", game, "/redPacketConfig/getRedPacketFailInterval", 30.0},
      {"GameConfig", game, "/redPacketConfig/getRedPacketWaitInterval", 20.0},
      {"GameConfig", game, "/redPacketConfig/firstRedPacketInterval", 15.0},
      {"GameConfig", game, "/redPacketConfig/redPacketCloseEventNum", 3},
      {"GameConfig", game, "/redPacketConfig/redPacketOpenEventNum", 5},
      {"GameConfig", game, "/adConfigs", json::array()},
      {"GameConfig", game, "/rewardADTipsCount", 5},
      {"GameConfig", game, "/continueButtonDelayTime", 2},
      {"GameConfig", game, "/preLoadAdNeedShootBallNum", 10},
      {"GameConfig", game, "/showRedEnvelopeWaitTime", 0.5},
      {"GameConfig", game, "/mergeCountTriggerRedEnvelope", 4},
      {"GameConfig", game, "/switchMerge", true},
      {"GameConfig", game, "/isForceOpenRed", false},
      {"GameConfig", game, "/getRedPacketSuccessInterval", 0.0},
      {"GameConfig", game, "/cashLimit", 100},
      {"GameConfigGroup", group, "/configs", json::array()},
      {"GameConfigGroup", group, "/enableConfigLoader", false},
      {"GameConfigGroup", group, "/configLoaderTimeout", 3.0},
      {"AdConfig", ad, "/adID", ""},
      {"AdConfig", ad, "/enableReenterAd", true},
      {"AdConfig", ad, "/enableReward", false},
      {"AdConfig", ad, "/loadTimeout", 0},
      {"AdConfig", ad, "/reportInterval", 60},
      {"IosUpdateConfig", update, "/newVersion", "0.0"},
      {"IosUpdateConfig", update, "/updateTitle", "更新版本"},
      {"IosUpdateConfig", update, "/updateDesc", "发现新版本，是否更新?"},
  };
  for (const DefaultCase& c : cases) {
    // at() throws for a key that isn't there, so a missing key fails the test instead of comparing
    // as null. Numbers compare by value, so 50.0 also matches a written 50.
    EXPECT_EQ(json::parse(c.written).at(json::json_pointer(c.pointer)), c.expected) << c.record << c.pointer;
  }
}

// Five flags are set and four left false, so a getter that returns a neighbour's field is caught:
// preloadAdBeforeShow is true while preloadAdAfterClose is false. The numbers 30, 9 and 7 differ
// from each other and from the defaults 100, 4 and 3.
TEST(GameConfig, InterfaceOperationsReturnTheirFields) {
  GameConfig config;
  config.userLabel = "B";
  config.labelRatio = 30;
  config.adLoadInterval = 9;
  config.preloadAdBeforeShow = true;
  config.preloadBeforeCheck = true;
  config.openDataTracker = true;
  config.openThinkingDataTracker = true;
  config.atadInfoParameters = {"network", "revenue"};
  config.showAtadInfoParameters = true;
  config.ReenterAdTime = 7;
  const IGameConfig& seen = config;
  EXPECT_EQ(seen.getUserLabel(), "B");
  EXPECT_EQ(seen.getLabelRatio(), 30);
  EXPECT_EQ(seen.getAdLoadInterval(), 9);
  EXPECT_TRUE(seen.shouldPreloadAdBeforeShow());
  EXPECT_FALSE(seen.shouldPreloadAdAfterClose());
  EXPECT_TRUE(seen.shouldPreLoadBeforeCheck());
  EXPECT_FALSE(seen.shouldOpenErrorReport());
  EXPECT_TRUE(seen.shouldOpenDataTracker());
  EXPECT_FALSE(seen.shouldOpenDataTrackerBase());
  EXPECT_TRUE(seen.shouldOpenThinkingDataTracker());
  EXPECT_FALSE(seen.shouldOpenADManualLoad());
  EXPECT_TRUE(seen.getShowAtadInfoParameters());
  // The extra parentheses keep the macro from splitting the braced list at its comma.
  EXPECT_EQ(seen.getAtadInfoParameters(), (std::vector<std::string>{"network", "revenue"}));
  EXPECT_EQ(seen.getReenterAdTime(), 7);

  // `seen` refers to `config` itself, so these later changes show through it; the four getters
  // that returned false must now return true.
  config.preloadAdAfterClose = true;
  config.openErrorReport = true;
  config.openDataTrackerBase = true;
  config.openManualADLoad = true;
  EXPECT_TRUE(seen.shouldPreloadAdAfterClose());
  EXPECT_TRUE(seen.shouldOpenErrorReport());
  EXPECT_TRUE(seen.shouldOpenDataTrackerBase());
  EXPECT_TRUE(seen.shouldOpenADManualLoad());
}

TEST(GameConfig, TextWithOnlyALabelGivesAVariantWithDefaults) {
  const auto group = ParseRecord<GameConfigGroup<GameConfig>>(R"({"configs": [{"userLabel": "B"}]})");
  ASSERT_TRUE(group.has_value());
  ASSERT_EQ(group->configs.size(), 1u);
  const GameConfig& config = group->configs[0];
  EXPECT_EQ(config.getUserLabel(), "B");
  EXPECT_EQ(config.getLabelRatio(), 100);
  EXPECT_TRUE(config.switchMerge);
  EXPECT_EQ(config.cashLimit, 100);
  EXPECT_TRUE(config.adConfigs.empty());
  EXPECT_FALSE(config.redPacketConfig.isOpenRedEnvelope);
  // Comparing the written texts covers all the written fields of the nested record at once.
  EXPECT_EQ(ToJson(config.redPacketConfig), ToJson(RedPacketConfig{}));
}

}  // namespace
