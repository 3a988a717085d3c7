/*
 * Checks that Settings::FromText reads the built-in resource without errors, falls back to
 * defaults with a logged error for absent or unreadable text, and takes values from the text over
 * the defaults. Install then makes a value the one that Instance() gives.
 */
#include "framework/config/settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/log_capture.h"
#include "support/paths.h"

namespace {

using KavoGames::Config::Settings;

TEST(SettingsTest, BuiltInResourceReadsWithEveryField) {
  std::ifstream file(test_support::source_dir() / "resources" / "Configs" / "Settings.json");
  std::ostringstream text;
  text << file.rdbuf();
  test_support::LogCapture log;
  const Settings settings = Settings::FromText(text.str());
  EXPECT_EQ(log.error_count(), 0u);
  EXPECT_FALSE(settings.privacyPolicyUrl.empty());
  EXPECT_FALSE(settings.eventReportUrl.empty());
  EXPECT_TRUE(settings.debugAdReady);
}

TEST(SettingsTest, MissingOrBadTextGivesDefaultsWithAnError) {
  // The third text is valid JSON with a string where a boolean belongs; it is refused like the
  // others, and debugAdReady keeps its default of true.
  for (const std::optional<std::string>& text :
       {std::optional<std::string>{}, std::optional<std::string>{"not json"},
        std::optional<std::string>{R"({"debugAdReady": "yes"})"}}) {
    test_support::LogCapture log;
    const Settings settings = Settings::FromText(text);
    EXPECT_GT(log.error_count(), 0u) << text.value_or("(absent)");
    EXPECT_TRUE(settings.debugAdReady);
    EXPECT_TRUE(settings.caFile.empty());
  }
}

TEST(SettingsTest, OverlayValuesReplaceDefaults) {
  const Settings settings = Settings::FromText(R"({"debugAdReady": false, "caFile": "/tmp/ca.pem"})");
  EXPECT_FALSE(settings.debugAdReady);
  EXPECT_EQ(settings.caFile, "/tmp/ca.pem");
  Settings::Install(settings);
  EXPECT_FALSE(Settings::Instance().debugAdReady);
  // The installed settings outlast this test, so defaults are put in place for the tests that run
  // after it.
  Settings::Install({});
}

}  // namespace
