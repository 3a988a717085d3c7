/*
 * Checks how AppConfig settles the language, localized entry, channel, event names and application
 * identifier in force. Tests parse a small JSON text or set fields directly, then query the
 * record. The preference store, the identifier source and the system language are global state, so
 * the fixture wires in a map before each test and undoes its changes afterwards. Problems are
 * reported to the log and not thrown, so a log capture has to exist before the call that is
 * expected to complain.
 */
#include "framework/config/app_config.h"

#include "engine/system/system_language.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using KavoGames::BuildTools::Config::AppConfig;
using KavoGames::BuildTools::Config::LocalizedConfig;

// An in-memory preference store of texts, wired in for the duration of a test.
class AppConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both callbacks capture the fixture, so TearDown has to unset them before the fixture and its
    // map are destroyed.
    AppConfig::SetPreferenceStore(
        [this](std::string_view key, std::string_view default_value) {
          const auto found = prefs_.find(std::string(key));
          return found == prefs_.end() ? std::string(default_value) : found->second;
        },
        [this](std::string_view key, std::string_view value) { prefs_[std::string(key)] = value; });
  }
  void TearDown() override {
    AppConfig::SetPreferenceStore(nullptr, nullptr);
    AppConfig::SetApplicationIdentifierSource(nullptr);
    engine::SystemLanguage::set(language_);
  }

  std::map<std::string, std::string> prefs_;
  // Read while the fixture is being constructed, before a test body can change the language, so
  // TearDown restores the earlier value.
  std::string language_ = engine::SystemLanguage::get();
};

TEST_F(AppConfigTest, FreshRecordHoldsItsDefaults) {
  const AppConfig config;
  EXPECT_EQ(config.channelID, "default");
  EXPECT_TRUE(config.isRequestPermission);
  EXPECT_FALSE(config.isGooglePlay);
  EXPECT_FALSE(config.trackingIOManualInit);
  EXPECT_TRUE(config.localizedConfigs.empty());
  EXPECT_TRUE(config.libs.empty());
  EXPECT_EQ(config.appFlyersKey, "");
}

TEST_F(AppConfigTest, LangIsCnForEveryChineseTagAndEnOtherwise) {
  const AppConfig config;
  // The tag "zha" shows that starting with "zh" is not enough: "zh" must stand alone or be
  // followed by a separator, as in "zh-Hans" and "zh_TW". An empty tag gives "en".
  for (const auto& [tag, lang] : std::vector<std::pair<const char*, const char*>>{
           {"zh-Hans", "cn"}, {"zh-Hant", "cn"}, {"zh", "cn"}, {"zh_TW", "cn"},
           {"Chinese", "cn"}, {"ChineseSimplified", "cn"}, {"ChineseTraditional", "cn"},
           {"en", "en"}, {"fr", "en"}, {"zha", "en"}, {"", "en"}}) {
    engine::SystemLanguage::set(tag);
    EXPECT_EQ(config.lang(), lang) << tag;
  }
}

TEST_F(AppConfigTest, LocalizedConfigByLanguageFallsBackToTheFirstEntry) {
  const AppConfig config = AppConfig::FromText(
      R"({"localizedConfigs": [{"lang": "cn", "configURL": "cn-url"}, {"lang": "en", "configURL": "en-url"},
                              {"lang": "en", "configURL": "second-en"}]})");
  // Two entries carry "en" and the earlier one wins.
  EXPECT_EQ(config.GetLocalizedConfig("en").configURL, "en-url");
  EXPECT_EQ(config.GetLocalizedConfig("cn").configURL, "cn-url");
  // The fallback goes by position, not by language: "cn-url" comes back because its entry is first
  // in the list.
  EXPECT_EQ(config.GetLocalizedConfig("fr").configURL, "cn-url");
  EXPECT_EQ(config.GetLocalizedConfig("EN").configURL, "cn-url") << "languages match exactly";
  engine::SystemLanguage::set("zh-Hant");
  EXPECT_EQ(config.GetLocalizedConfig().configURL, "cn-url");
  // Without an argument the system language passes through lang() first, so "fr" becomes "en" and
  // finds "en-url", while asking for "fr" by name above fell back to "cn-url".
  engine::SystemLanguage::set("fr");
  EXPECT_EQ(config.GetLocalizedConfig().configURL, "en-url");
}

TEST_F(AppConfigTest, NoLocalizedConfigGivesAnEmptyEntryWithAnError) {
  test_support::LogCapture log;
  // Kept by value because the temporary AppConfig is gone once this statement ends.
  const LocalizedConfig entry = AppConfig{}.GetLocalizedConfig("cn");
  EXPECT_EQ(entry.configURL, "");
  EXPECT_TRUE(log.has_error("localizedConfigs"));
}

TEST_F(AppConfigTest, FirstChannelSeenOnTheDeviceStaysInForce) {
  AppConfig config;
  config.channelID = "desktop";
  // Nothing is stored yet, so this call writes the record's own channel to the preferences as well
  // as returning it.
  EXPECT_EQ(config.GetChannelID(), "desktop");
  EXPECT_EQ(prefs_["__CHANNEL_ID__"], "desktop");

  // The stored channel now outranks the field: the record says "oppo", yet "desktop" is returned
  // and the preference is not overwritten.
  config.channelID = "oppo";
  EXPECT_EQ(config.GetChannelID(), "desktop");
  EXPECT_EQ(prefs_["__CHANNEL_ID__"], "desktop");
}

TEST_F(AppConfigTest, WithoutAPreferenceStoreTheBuiltInChannelIsUsed) {
  AppConfig::SetPreferenceStore(nullptr, nullptr);
  AppConfig config;
  config.channelID = "desktop";
  EXPECT_EQ(config.GetChannelID(), "desktop");
}

TEST_F(AppConfigTest, InitLogsTheChannelAndRecordsIt) {
  test_support::LogCapture log;
  // FromText does more than parse: it also settles the channel, which is why both the log line and
  // the preference are there without a call to GetChannelID.
  const AppConfig config = AppConfig::FromText(R"({"channelID": "desktop"})");
  EXPECT_TRUE(log.has(engine::LogType::Message, "channelID is desktop"));
  EXPECT_EQ(prefs_["__CHANNEL_ID__"], "desktop");
}

TEST_F(AppConfigTest, EventNamesArePairedTwoAtATimeWithLaterPairsWinning) {
  // The first list reads as level to event_1, ad to event_2 and level to event_3, so the third
  // pair replaces the first.
  const AppConfig config = AppConfig::FromText(
      R"({"trackingIOEvent": ["level", "event_1", "ad", "event_2", "level", "event_3"],
          "thinkingdatEvent": ["level", "td_level"]})");
  EXPECT_EQ(config.GetTrackingIOEvent("level"), "event_3");
  EXPECT_EQ(config.GetTrackingIOEvent("ad"), "event_2");
  EXPECT_EQ(config.GetTrackingIOEvent("event_2"), std::nullopt) << "names map one way";
  EXPECT_EQ(config.GetThinkingdatEvent("level"), "td_level");
  EXPECT_EQ(config.GetThinkingdatEvent("ad"), std::nullopt);
}

// The TrackingIO list is handled first. An odd length there ends the filling before either map has
// an entry, while an odd second list leaves the first map usable.
TEST_F(AppConfigTest, OddEventListsStopFillingTheMaps) {
  {
    test_support::LogCapture log;
    const AppConfig config = AppConfig::FromText(
        R"({"trackingIOEvent": ["a", "b", "c"], "thinkingdatEvent": ["x", "y"]})");
    EXPECT_TRUE(log.has_error("热云事件配置长度必须是偶数!"));
    EXPECT_EQ(config.GetTrackingIOEvent("a"), std::nullopt);
    EXPECT_EQ(config.GetThinkingdatEvent("x"), std::nullopt) << "both maps stay empty";
  }
  {
    test_support::LogCapture log;
    const AppConfig config = AppConfig::FromText(
        R"({"trackingIOEvent": ["a", "b"], "thinkingdatEvent": ["x", "y", "z"]})");
    // The error text is the same for both lists, so the log alone does not tell which one was odd.
    EXPECT_TRUE(log.has_error("热云事件配置长度必须是偶数!"));
    EXPECT_EQ(config.GetTrackingIOEvent("a"), "b") << "the TrackingIO map stays filled";
    EXPECT_EQ(config.GetThinkingdatEvent("x"), std::nullopt);
  }
}

TEST_F(AppConfigTest, UnreadableTextGivesTheDefaultsWithAnError) {
  test_support::LogCapture log;
  // A number where a text is expected rejects the record, and the error names the key.
  const AppConfig config = AppConfig::FromText(R"({"channelID": 5})");
  EXPECT_EQ(config.channelID, "default");
  EXPECT_TRUE(log.has_error(R"(key "channelID")"));
}

TEST_F(AppConfigTest, FakeApplicationIdentifierWinsOverTheRealOne) {
  AppConfig::SetApplicationIdentifierSource([] { return std::string("com.example.real"); });
  AppConfig config;
  EXPECT_EQ(config.GetFakeOrRealApplicationID(), "com.example.real");
  config.fakeApplicationID = "com.example.fake";
  EXPECT_EQ(config.GetFakeOrRealApplicationID(), "com.example.fake");
}

}  // namespace
