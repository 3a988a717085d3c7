#pragma once
// A scene with an in-memory preference store, a settable wall clock, a desktop host behind the
// bridge and the probe adapter registered, for the ad manager's tests.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "engine/scene/scene.h"
#include "engine/time/frame_clock.h"
#include "engine/time/wall_clock.h"
#include "framework/ad/ad_manager.h"
#include "framework/config/config_manager.h"
#include "framework/config/game_config.h"
#include "framework/config/settings.h"
#include "platform/android/android_bridge.h"
#include "platform/desktop/desktop_host.h"
#include "framework/tracking/analytics_client.h"
#include "framework/tracking/desktop_analytics_client.h"
#include "probe_ad_adapter.h"

namespace ad_test {

class AdFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Prefs::install(&prefs);
    engine::WallClock::install(wall);
    platform::AndroidBridge::install(host);
    KavoGames::Config::ConfigManager<GameConfig>::Instance().SetConfig(GameConfig{});
    KavoGames::Config::Settings::Install(KavoGames::Config::Settings{});
    KavoGames::Tracking::AnalyticsClient::install(analytics);
    registerProbe();
    ProbeJournal::reset();
  }
  void TearDown() override {
    engine::WallClock::install(nullptr);
    platform::AndroidBridge::install(nullptr);
    KavoGames::Config::Settings::Install(KavoGames::Config::Settings{});
    KavoGames::Tracking::AnalyticsClient::install(nullptr);
    engine::Prefs::install(nullptr);
  }

  /// Runs frames of 0.1 s for `seconds` of game time.
  void run(double seconds) {
    for (double t = 0.0; t < seconds - 1e-9; t += 0.1) scene.tick(0.1, 0.1);
  }
  KavoGames::ad::AdManager& manager() { return *KavoGames::ad::AdManager::Instance(); }
  /// InitAd over `records` with `config`, then one frame.
  void init(const std::vector<AdConfig>& records, GameConfig config = {}) {
    manager().InitAd(records, std::make_shared<const GameConfig>(config));
    scene.tick(0.01, 0.01);
  }
  /// The events named `name` that reached the outside analytics service, oldest first.
  std::vector<KavoGames::Tracking::TrackedEvent> events(const std::string& name) {
    return analytics->events(name);
  }
  static std::size_t count(const std::string& call) {
    std::size_t n = 0;
    for (const std::string& c : ProbeJournal::calls) n += c == call;
    return n;
  }

  engine::Prefs prefs;
  std::shared_ptr<engine::FixedWallClock> wall = std::make_shared<engine::FixedWallClock>(
      std::chrono::sys_days{std::chrono::year{2026} / 3 / 14} + std::chrono::hours{9}, 8 * 3600);
  std::shared_ptr<platform::desktop::DesktopHost> host = std::make_shared<platform::desktop::DesktopHost>();
  std::shared_ptr<KavoGames::Tracking::DesktopAnalyticsClient> analytics =
      std::make_shared<KavoGames::Tracking::DesktopAnalyticsClient>();
  engine::FrameClock clock;
  engine::Scene scene{clock};
};

}  // namespace ad_test
