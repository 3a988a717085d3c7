#pragma once
// A scene with an in-memory preference store, the desktop host behind the bridge, a recording
// analytics client and a captured log, for the tracking manager's and trackers' tests. The maker's
// own tracker's records are read back from its log line, which carries the text it posted.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "engine/scene/scene.h"
#include "engine/time/frame_clock.h"
#include "framework/config/app_config.h"
#include "framework/config/game_config.h"
#include "framework/config/game_config_helper.h"
#include "framework/tracking/analytics_client.h"
#include "framework/tracking/data_tracking_manager.h"
#include "framework/tracking/desktop_analytics_client.h"
#include "framework/tracking/kavo_data_tracker.h"
#include "platform/android/android_bridge.h"
#include "platform/desktop/desktop_host.h"
#include "support/log_capture.h"

namespace tracking_test {

using KavoGames::Tracking::DataTrackingManager;
using KavoGames::Tracking::TrackParameters;

/// The application configuration every test of this executable reads.
inline constexpr const char* kAppConfig = R"({
  "applicationID": "com.example.tracked", "version": "2.3.4", "channelID": "store",
  "localizedConfigs": [{"lang": "cn", "talkingDataKey": "TD-KEY-CN"}, {"lang": "en", "talkingDataKey": "TD-KEY-EN"}],
  "thinkingdataKey": "TA-KEY", "thinkingdataUrl": "https://ta.example.com", "thinkingdataAppcode": "app7",
  "thinkingdatEvent": ["FinishTarget", "finish_target", "LevelUp", ""]
})";

class TrackingFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Prefs::install(&prefs);
    KavoGames::BuildTools::Config::AppConfig::SetResourceLoader(
        [](std::string_view) { return std::optional<std::string>(kAppConfig); });
    KavoGames::BuildTools::Config::AppConfig::SetPreferenceStore(
        [](std::string_view key, std::string_view fallback) {
          return engine::Prefs::current().get_string(key, fallback);
        },
        [](std::string_view key, std::string_view value) {
          engine::Prefs::current().set_string(key, value);
        });
    platform::AndroidBridge::install(host);
    KavoGames::Tracking::AnalyticsClient::install(analytics);
    KavoGames::Config::GameConfigHelper::SetGameConfig(nullptr);
    KavoDataTracker::Reset();
  }
  void TearDown() override {
    KavoGames::Config::GameConfigHelper::SetGameConfig(nullptr);
    KavoGames::Tracking::AnalyticsClient::install(nullptr);
    platform::AndroidBridge::install(nullptr);
    engine::Prefs::install(nullptr);
  }

  DataTrackingManager& manager() { return *DataTrackingManager::Instance(); }
  /// Makes `config` the remote configuration, as when it has arrived.
  static void remoteArrives(const GameConfig& config) {
    KavoGames::Config::GameConfigHelper::SetGameConfig(std::make_shared<const GameConfig>(config));
  }
  /// A remote configuration with the maker's own tracker and its base events on.
  static GameConfig trackerOn() {
    GameConfig config;
    config.openDataTracker = true;
    config.openDataTrackerBase = true;
    return config;
  }
  /// The records the maker's own tracker posted, oldest first.
  [[nodiscard]] std::vector<nlohmann::ordered_json> posted() const {
    static const std::string marker = ", params:";
    std::vector<nlohmann::ordered_json> records;
    for (const std::string& line : log.lines(engine::LogType::Message)) {
      if (line.rfind("Kavo DataTracker: eventId:", 0) != 0) continue;
      records.push_back(nlohmann::ordered_json::parse(line.substr(line.find(marker) + marker.size())));
    }
    return records;
  }
  /// The names of the posted records, oldest first.
  [[nodiscard]] std::vector<std::string> postedNames() const {
    std::vector<std::string> names;
    for (const auto& record : posted()) names.push_back(record["eventName"].get<std::string>());
    return names;
  }
  void tick() { scene.tick(0.02, 0.02); }

  engine::Prefs prefs;
  std::shared_ptr<platform::desktop::DesktopHost> host = std::make_shared<platform::desktop::DesktopHost>();
  std::shared_ptr<KavoGames::Tracking::DesktopAnalyticsClient> analytics =
      std::make_shared<KavoGames::Tracking::DesktopAnalyticsClient>();
  test_support::LogCapture log;
  engine::FrameClock clock;
  engine::Scene scene{clock};
};

}  // namespace tracking_test
