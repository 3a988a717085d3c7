/*
 * Checks the conversion between records and JSON text: ToJson writes the fields in a fixed order,
 * and ParseRecord reads them back, keeps defaults for absent keys, and gives no record but a
 * logged error when a value or the whole text doesn't fit. The round trip rests on
 * MoveAwayFromDefaults, which walks the record_fields lists to change the fields first.
 * WideNumbers is a record of its own for the 64-bit and double cases.
 */
#include "framework/config/record_json.h"

#include "framework/config/app_config.h"
#include "framework/config/game_config.h"
#include "framework/config/game_config_group.h"
#include "framework/config/ios_update_config.h"
#include "framework/config/server_group.h"
#include "support/log_capture.h"


#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <tuple>
#include <string>
#include <vector>

namespace {

using KavoGames::BuildTools::Config::AppConfig;
using KavoGames::Config::AdConfig;
using KavoGames::Config::GameConfigGroup;
using KavoGames::Config::ParseRecord;
using KavoGames::Config::Record;
using KavoGames::Config::ToJson;
using Group = GameConfigGroup<GameConfig>;

// Moves every field, nested ones too, away from its default (lists get two items).
struct MoveAwayFromDefaults {
  // Shared by all fields of one run, so that two fields of the same kind get different amounts and
  // a value that ends up under another key shows. It is raised before use: at the start of a run a
  // whole number of 100 becomes 1101.
  int counter = 0;
  void operator()(bool& v) { v = !v; }
  void operator()(std::int32_t& v) { v += 1000 + ++counter; }
  // The quarter is exact in binary and gives a whole default a fraction, so a float cut to a whole
  // number on the way shows: 3.0 becomes 4.25 when the counter reaches 1.
  void operator()(float& v) { v += 0.25f + static_cast<float>(++counter); }
  void operator()(std::string& v) { v += "value-" + std::to_string(++counter); }
  template <class Item>
  void operator()(std::vector<Item>& items) {
    // The new items start with their defaults and are then changed one after the other, so the
    // counter makes them differ and a swapped order shows.
    items.resize(2);
    for (Item& item : items) (*this)(item);
  }
  template <Record T>
  void operator()(T& record) {
    // Each entry of the tuple holds a pointer to a member; the fold takes them from left to right,
    // and overload resolution picks the leaf, list or record version. Nested records come back
    // here until only leaves remain. A field type without an overload stops the build.
    std::apply([&](const auto&... fields) { ((*this)(record.*(fields.member)), ...); },
               record_fields(std::type_identity<T>{}));
  }
};

template <Record T>
T all_fields_changed() {
  T record;
  MoveAwayFromDefaults{}(record);
  return record;
}

std::vector<std::string> keys_of(const std::string& json_text) {
  std::vector<std::string> keys;
  // ordered_json keeps the keys as they stand in the text; plain nlohmann::json would sort them by
  // name and hide the written order.
  const auto document = nlohmann::ordered_json::parse(json_text);
  for (const auto& [key, value] : document.items()) keys.push_back(key);
  return keys;
}

template <Record T>
void expect_round_trip_keeps_every_field() {
  const T changed = all_fields_changed<T>();
  const std::string written = ToJson(changed);
  const auto reread = ParseRecord<T>(written);
  ASSERT_TRUE(reread.has_value()) << written;
  // A field lost on reading would be written back with its default, so comparing the texts finds
  // it without an equality operator on the records.
  EXPECT_EQ(ToJson(*reread), written);
  const auto changed_json = nlohmann::json::parse(written);
  const auto default_json = nlohmann::json::parse(ToJson(T{}));
  for (const auto& [key, value] : changed_json.items()) {
    EXPECT_NE(value, default_json[key]) << key << " was not changed, so the round trip proves nothing";
  }
}

TEST(RecordJson, RoundTripKeepsEveryField) {
  // This also covers GameConfig, RedPacketConfig and AdConfig, because the lists `configs` and
  // `adConfigs` get two items each on the way down.
  expect_round_trip_keeps_every_field<Group>();
  expect_round_trip_keeps_every_field<AppConfig>();
  expect_round_trip_keeps_every_field<IosUpdateConfig>();
  expect_round_trip_keeps_every_field<ServerGroup>();
}

struct OrderCase {
  const char* record;
  std::function<std::string()> write;
  std::vector<std::string> keys;
};

TEST(RecordJson, KeysAreWrittenInDeclarationOrder) {
  const std::vector<std::string> game_config_keys = {
      "userLabel", "labelRatio", "adLoadInterval", "preloadAdBeforeShow", "preloadAdAfterClose",
      "preloadBeforeCheck", "openErrorReport", "openDataTracker", "openDataTrackerBase",
      "openThinkingDataTracker", "openManualADLoad", "atadInfoParameters", "showAtadInfoParameters",
      "ReenterAdTime", "redPacketConfig", "adConfigs", "rewardADTipsCount", "OpenMLP",
      "continueButtonDelayTime", "shootCountTriggerRedEnvelope", "firstShowRedEnvelopeNeedShootCount",
      "preLoadAdNeedShootBallNum", "showRedEnvelopeWaitTime", "mergeCountTriggerRedEnvelope",
      "firstShowRedEnvelopeNeedMergeCount", "switchMerge", "debugOn", "isForceOpenRed",
      "isADSuccessCountTime", "redPacketServerUrl", "getRedPacketSuccessInterval",
      "getRedPacketFailInterval", "getRedPacketWaitInterval", "showPrivacy", "cashLimit"};
  // keys_of sees only the outermost object, so nested records such as RedPacketConfig and
  // LocalizedConfig have rows of their own.
  const std::vector<OrderCase> cases = {
      {"GameConfigGroup", [] { return ToJson(Group{}); },
       {"configs", "enableConfigLoader", "configLoaderTimeout"}},
      {"GameConfig", [] { return ToJson(GameConfig{}); }, game_config_keys},
      {"RedPacketConfig", [] { return ToJson(RedPacketConfig{}); },
       {"isOpenRedEnvelope", "isOpenPhoneWheel", "redPacketServerUrl", "debugOn", "isForceOpenRed",
        "isADSuccessCountTime", "getRedPacketSuccessInterval", "getRedPacketFailInterval",
        "getRedPacketWaitInterval", "firstRedPacketInterval", "redPacketCloseEventNum",
        "redPacketOpenEventNum", "isAbroad", "fakerPacketName", "showGetEffect"}},
      {"AdConfig", [] { return ToJson(AdConfig{}); },
       {"adID", "enableInterstitial", "enableReward", "enableBanner", "enableNative", "enableSplash",
        "enableReenterAd", "appID", "rewardID", "interstitialID", "bannerID", "nativeID", "splashID",
        "appKey", "testDevices", "extraInfo", "debug", "loadTimeout", "enableErrorReport",
        "reportInterval", "isIgnoreReady", "isIgnoreBusy", "atadInfoParameters",
        "showAtadInfoParameters", "trackingRevenue", "trackingInterstitialRevenue"}},
      {"AppConfig", [] { return ToJson(AppConfig{}); },
       {"applicationID", "fakeApplicationID", "applicationName", "version", "buildNumber", "ads",
        "subAds", "libs", "target", "showAdWhenAvailable", "adjustKey", "channelID",
        "localizedConfigs", "admobAppID", "facebookID", "talkingDataAdTrackingKey", "appFlyersKey",
        "trackingIOKey", "appleAppID", "thinkingdataKey", "thinkingdataAppcode", "thinkingdataUrl",
        "RangersAppLogId", "thinkingdatEvent", "logo", "umengKey", "libraries", "needRemoveLib",
        "predefinedSymbols", "iosFrameworks", "trackingIOManualInit", "wxAppId", "iosInfoPlist",
        "isRequestPermission", "isGooglePlay", "trackingIOEvent"}},
      {"LocalizedConfig", [] { return ToJson(KavoGames::BuildTools::Config::LocalizedConfig{}); },
       {"lang", "configURL", "logo", "iosLangName", "applicationName", "talkingDataKey"}},
      {"KeyValuePair", [] { return ToJson(KavoGames::BuildTools::Config::KeyValuePair{}); },
       {"key", "value"}},
      {"IosUpdateConfig", [] { return ToJson(IosUpdateConfig{}); },
       {"updateOn", "newVersion", "updateTitle", "updateDesc", "forceUpdate", "updateURL"}},
      {"ServerGroup", [] { return ToJson(ServerGroup{}); }, {"urls"}},
  };
  for (const OrderCase& c : cases) EXPECT_EQ(keys_of(c.write()), c.keys) << c.record;
}

// Keys are missing on three levels here: in the group, in the variant and inside redPacketConfig.
// An object given for a nested record sets just the keys it names, so debugOn becomes true while
// the success interval stays at 50.
TEST(RecordJson, AbsentKeysKeepDefaultsAndUnknownKeysAreIgnored) {
  const auto group = ParseRecord<Group>(
      R"({"unknown": {"deep": [1, 2]}, "configs": [{"labelRatio": 30, "extra": "x",
          "redPacketConfig": {"debugOn": true, "other": 1}}]})");
  ASSERT_TRUE(group.has_value());
  EXPECT_FALSE(group->enableConfigLoader);
  EXPECT_FLOAT_EQ(group->configLoaderTimeout, 3.0f);
  ASSERT_EQ(group->configs.size(), 1u);
  const GameConfig& config = group->configs[0];
  EXPECT_EQ(config.labelRatio, 30);
  EXPECT_EQ(config.userLabel, "UserA");
  EXPECT_TRUE(config.redPacketConfig.debugOn);
  EXPECT_TRUE(config.redPacketConfig.isForceOpenRed) << "a nested record keeps its own defaults";
  EXPECT_FLOAT_EQ(config.redPacketConfig.getRedPacketSuccessInterval, 50.0f);
}

// Booleans are different: WrongTypeNamesTheKeyAndGivesNoRecord expects a null switchMerge to be
// refused.
TEST(RecordJson, NullReadsAsAbsentForTextsListsAndRecords) {
  const auto group = ParseRecord<Group>(
      R"({"configs": [{"userLabel": null, "atadInfoParameters": null, "redPacketConfig": null,
          "adConfigs": [null, {"adID": null}]}]})");
  ASSERT_TRUE(group.has_value());
  const GameConfig& config = group->configs.at(0);
  EXPECT_EQ(config.userLabel, "UserA");
  EXPECT_TRUE(config.atadInfoParameters.empty());
  EXPECT_TRUE(config.redPacketConfig.isForceOpenRed);
  // A null item still takes its place in the list as a default record, so the list has two items
  // and not one.
  ASSERT_EQ(config.adConfigs.size(), 2u);
  EXPECT_TRUE(config.adConfigs[0].enableReenterAd);
  EXPECT_EQ(config.adConfigs[1].reportInterval, 60);
}

// A whole number may be written as 7.0 because it has no fraction, and a float may be written as
// 2. The value for adLoadInterval is the lowest 32-bit one, which must still pass the range check.
TEST(RecordJson, NumbersAreAcceptedWhereTheyFit) {
  const auto group = ParseRecord<Group>(
      R"({"configLoaderTimeout": 2, "configs": [{"labelRatio": 7.0, "adLoadInterval": -2147483648,
          "showRedEnvelopeWaitTime": 1e-3}]})");
  ASSERT_TRUE(group.has_value());
  EXPECT_FLOAT_EQ(group->configLoaderTimeout, 2.0f);
  EXPECT_EQ(group->configs.at(0).labelRatio, 7);
  EXPECT_EQ(group->configs.at(0).adLoadInterval, -2147483648);
  EXPECT_FLOAT_EQ(group->configs.at(0).showRedEnvelopeWaitTime, 0.001f);
}

TEST(RecordJson, FloatsAreWrittenInTheirShortestForm) {
  GameConfig config;
  config.showRedEnvelopeWaitTime = 0.1f;
  // A float 0.1 widened to double would print as 0.10000000149011612. The comma in the searched
  // text makes sure that no more digits follow 0.1.
  EXPECT_NE(ToJson(config).find(R"("showRedEnvelopeWaitTime":0.1,)"), std::string::npos) << ToJson(config);
}

struct WrongTypeCase {
  const char* text;
  const char* key;
};

// The error must give the full path with list positions, as in configs[1].adConfigs[0].adID, where
// the variant before it is fine and still no record results. Among the number rows, 2.5 has a
// fraction, 4294967296 is 2^32 and would wrap to 0 in 32 bits, and 1e300 is far above the largest
// float, about 3.4e38.
TEST(RecordJson, WrongTypeNamesTheKeyAndGivesNoRecord) {
  const std::vector<WrongTypeCase> cases = {
      {R"({"configs": [{"labelRatio": "7"}]})", R"(key "configs[0].labelRatio")"},
      {R"({"configs": [{"labelRatio": 2.5}]})", R"(key "configs[0].labelRatio")"},
      {R"({"configs": [{"labelRatio": 4294967296}]})", R"(key "configs[0].labelRatio")"},
      {R"({"configs": [{"switchMerge": null}]})", R"(key "configs[0].switchMerge")"},
      {R"({"configs": [{"userLabel": ["A"]}]})", R"(key "configs[0].userLabel")"},
      {R"({"configs": [{"redPacketConfig": {"debugOn": 1}}]})", R"(key "configs[0].redPacketConfig.debugOn")"},
      {R"({"configs": [{}, {"adConfigs": [{"adID": 5}]}]})", R"(key "configs[1].adConfigs[0].adID")"},
      {R"({"configs": [{"adConfigs": {}}]})", R"(key "configs[0].adConfigs")"},
      {R"({"configs": [{"showRedEnvelopeWaitTime": 1e300}]})", R"(key "configs[0].showRedEnvelopeWaitTime")"},
      {R"({"configs": [7]})", R"(key "configs[0]")"},
      {R"({"configs": {}})", R"(key "configs")"},
      {R"({"enableConfigLoader": "true"})", R"(key "enableConfigLoader")"},
      {R"([{"configs": []}])", "the text must be an object"},
  };
  for (const WrongTypeCase& c : cases) {
    // A new capture for each row, so an error from an earlier row can't satisfy the check.
    test_support::LogCapture log;
    EXPECT_FALSE(ParseRecord<Group>(c.text).has_value()) << c.text;
    EXPECT_TRUE(log.has_error(c.key)) << c.text;
  }
}

TEST(RecordJson, UnreadableTextsGiveNoRecordWithoutCrashing) {
  // The filler alone reaches the limit, and the JSON around it takes the text past it. The text is
  // otherwise well-formed JSON, so a syntax error can't be the reason for the refusal.
  const std::string oversized = R"({"logo": ")" + std::string(KavoGames::Config::kMaxRecordTextSize, 'x') + R"("})";
  const std::size_t half = KavoGames::Config::kMaxRecordTextSize / 2;
  // The two halves together don't exceed the size limit, so this text is about depth: a parser
  // that recursed once per bracket could run out of stack.
  const std::string deep_at_size_limit = std::string(half, '[') + std::string(half, ']');
  // Besides syntax errors and bytes that are not valid UTF-8, the rows include "text" and null,
  // which are valid JSON but not objects. The last one nests 65 lists under an unknown key: such a
  // key is otherwise ignored, but nesting this deep is still refused.
  const std::vector<std::string> texts = {
      "", "   ", "not json", "{", R"({"configs": [})", "{\"logo\": \"\xff\xfe\"}", "\"text\"", "null",
      oversized, deep_at_size_limit, R"({"unknown": )" + std::string(65, '[') + std::string(65, ']') + "}",
  };
  for (const std::string& text : texts) {
    test_support::LogCapture log;
    EXPECT_FALSE(ParseRecord<AppConfig>(text).has_value()) << text.substr(0, 40);
    EXPECT_EQ(log.error_count(), 1u) << text.substr(0, 40);
  }
}

}  // namespace

namespace {

struct WideNumbers {
  std::int64_t userID = 0;
  double bonusNum = 0.0;
};

// Must stand in the same namespace as WideNumbers: a call with std::type_identity<WideNumbers>
// then finds it by argument-dependent lookup, even from a template in another namespace.
constexpr auto record_fields(std::type_identity<WideNumbers>) {
  using KavoGames::Config::field;
  return std::tuple{field("userID", &WideNumbers::userID), field("bonusNum", &WideNumbers::bonusNum)};
}

}  // namespace

TEST(RecordJson, SixtyFourBitWholesAndDoublesKeepTheirRange) {
  // 9007199254740993 is 2^53 + 1, the first whole number a double can't hold; read by way of a
  // double it would become 9007199254740992.
  const auto read = ParseRecord<WideNumbers>(R"({"userID": 9007199254740993, "bonusNum": 0.1})");
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->userID, 9007199254740993);
  EXPECT_EQ(read->bonusNum, 0.1);
  EXPECT_EQ(ToJson(*read), R"({"userID":9007199254740993,"bonusNum":0.1})");
  EXPECT_EQ(ParseRecord<WideNumbers>(R"({"userID": -9223372036854775808})")->userID,
            std::numeric_limits<std::int64_t>::min());
  // Exponent form counts as a whole number when no fraction is left; 4000000000 is also beyond the
  // 32-bit maximum of 2147483647.
  EXPECT_EQ(ParseRecord<WideNumbers>(R"({"userID": 4.0e9})")->userID, 4000000000);
  EXPECT_EQ(ParseRecord<WideNumbers>(R"({"bonusNum": 1e300})")->bonusNum, 1e300);
}

TEST(RecordJson, SixtyFourBitWholesRefuseWhatDoesNotFit) {
  // 9223372036854775808 is 2^63, one above the largest signed 64-bit value, and 9.3e18 is past it
  // in exponent form, where a plain cast from double would be undefined.
  for (const char* text : {R"({"userID": 9223372036854775808})", R"({"userID": 9.3e18})",
                           R"({"userID": 1.5})", R"({"userID": "1"})", R"({"bonusNum": "0.1"})",
                           R"({"bonusNum": true})"}) {
    test_support::LogCapture log;
    EXPECT_FALSE(ParseRecord<WideNumbers>(text).has_value()) << text;
  }
}
