/*
 * Checks the JSON resources in the source tree against the record types that read them. Each text
 * is parsed into its record, and the record written back is compared with the file, so a key the
 * type would silently drop shows up as a difference. The AppConfig test also goes through the
 * shared instance, where order matters: it asks once before a resource loader is set, then with a
 * loader that counts its reads.
 */
#include "framework/config/app_config.h"
#include "framework/config/game_config.h"
#include "framework/config/game_config_group.h"
#include "support/log_capture.h"
#include "framework/config/record_json.h"

#include <gtest/gtest.h>

#include "support/paths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

namespace {

using KavoGames::BuildTools::Config::AppConfig;
using KavoGames::Config::GameConfigGroup;
using KavoGames::Config::ParseRecord;
using KavoGames::Config::ToJson;

// The built-in resource at `path` ("Configs/AppConfig"), read from the source tree.
std::optional<std::string> built_in_text(std::string_view path) {
  // A file that cannot be opened gives nullopt and not an empty text, so tests can tell a missing
  // resource from a blank one.
  std::ifstream file(test_support::source_dir() / "resources" / (std::string(path) + ".json"));
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Every key of the file is one the record knows: writing the record back gives the same JSON.
template <class T>
void expect_every_key_known(const std::string& text, const T& record) {
  // Both sides are compared as parsed values, so the file's spacing and key order do not matter.
  EXPECT_EQ(nlohmann::json::parse(text), nlohmann::json::parse(ToJson(record)));
}

TEST(BuiltInConfigs, GameConfigHoldsOnePlayableVariant) {
  const auto text = built_in_text("Configs/GameConfig/GameConfig");
  ASSERT_TRUE(text.has_value()) << "the source tree holds the built-in resources";
  const auto group = ParseRecord<GameConfigGroup<GameConfig>>(*text);
  ASSERT_TRUE(group.has_value());
  expect_every_key_known(*text, *group);
  // An assertion and not an expectation, because the next line indexes the first entry.
  ASSERT_EQ(group->configs.size(), 1u);
  const GameConfig& variant = group->configs[0];
  EXPECT_EQ(variant.getUserLabel(), "A");
  EXPECT_EQ(variant.getLabelRatio(), 100);
  ASSERT_FALSE(variant.adConfigs.empty());
  EXPECT_EQ(variant.adConfigs[0].adID, "debug");
  // The red-packet API of the reference server lives under "/rp".
  EXPECT_EQ(variant.redPacketConfig.redPacketServerUrl, std::vector<std::string>{"http://127.0.0.1:18620/rp"});
}

TEST(BuiltInConfigs, AppConfigIsReadOnceThroughTheResourceLoader) {
  const auto text = built_in_text("Configs/AppConfig");
  ASSERT_TRUE(text.has_value()) << "the source tree holds the built-in resources";
  std::map<std::string, std::string> prefs;
  // The callbacks refer to a local map, so they are unset at the end of the test before the map
  // goes away.
  AppConfig::SetPreferenceStore(
      [&prefs](std::string_view key, std::string_view default_value) {
        const auto found = prefs.find(std::string(key));
        return found == prefs.end() ? std::string(default_value) : found->second;
      },
      [&prefs](std::string_view key, std::string_view value) { prefs[std::string(key)] = value; });
  {
    test_support::LogCapture log;
    // The defaults handed out here are not kept as the final record, since a later call still
    // reads the resource once a loader is set.
    EXPECT_EQ(AppConfig::Instance().channelID, "default") << "nothing is read before the loader is set";
    EXPECT_TRUE(log.has_error("no resource loader"));
  }
  int reads = 0;
  AppConfig::SetResourceLoader([&reads](std::string_view path) {
    ++reads;
    return built_in_text(path);
  });
  const AppConfig& config = AppConfig::Instance();
  // Two calls with the loader set give the same object after a single read.
  EXPECT_EQ(&config, &AppConfig::Instance());
  EXPECT_EQ(reads, 1);
  expect_every_key_known(*text, config);
  EXPECT_EQ(config.channelID, "desktop");
  // Reading through the shared instance records the channel in the preferences, as FromText does.
  EXPECT_EQ(prefs["__CHANNEL_ID__"], "desktop");
  for (const char* lang : {"cn", "en"}) {
    const std::string url = config.GetLocalizedConfig(lang).configURL;
    // rfind with start position 0 can only match at the beginning, so this is a prefix test.
    EXPECT_EQ(url.rfind("http://127.0.0.1:18620/", 0), 0u) << url;
    // The address has to stay a pattern with both placeholders, the form in which FormatRemoteURL
    // inserts the version and the time.
    EXPECT_NE(url.find("{0}"), std::string::npos) << url;
    EXPECT_NE(url.find("{1}"), std::string::npos) << url;
  }
  AppConfig::SetResourceLoader(nullptr);
  AppConfig::SetPreferenceStore(nullptr, nullptr);
}

}  // namespace
