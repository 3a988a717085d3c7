#pragma once
// A configuration loader under test: its own record type, a runner component in a scene ticked in
// small steps, an in-memory preference store, the built-in text on demand, a fixed wall clock and
// every log line with the game time it was logged at.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/time/frame_clock.h"
#include "engine/time/wall_clock.h"
#include "framework/config/app_config.h"
#include "framework/config/config_loader.h"
#include "framework/config/config_manager.h"
#include "framework/config/game_config.h"

namespace config_test {

class LoaderConfig : public GameConfig {};

constexpr auto record_fields(std::type_identity<LoaderConfig>) {
  return record_fields(std::type_identity<GameConfig>{});
}

/// The component the loading sequences run on.
class Runner : public engine::Component {};

/// A configuration text whose variants have these labels and weights.
inline std::string configText(const std::vector<std::pair<std::string, int>>& variants) {
  nlohmann::json configs = nlohmann::json::array();
  for (const auto& [label, ratio] : variants) configs.push_back({{"userLabel", label}, {"labelRatio", ratio}});
  return nlohmann::json{{"configs", configs}}.dump();
}

inline constexpr std::int64_t kNowMillis = 1766455200123;
inline constexpr float kFrame = 0.05f;

class LoaderFixture : public ::testing::Test {
 protected:
  using Manager = KavoGames::Config::ConfigManager<LoaderConfig>;

  struct Line {
    std::string text;
    engine::LogType type;
    double time;
  };

  void SetUp() override {
    engine::Log::set_main_thread();
    engine::Prefs::install(&prefs);
    engine::WallClock::install(std::make_shared<engine::FixedWallClock>(
        engine::WallClock::TimePoint(std::chrono::milliseconds(kNowMillis))));
    KavoGames::BuildTools::Config::AppConfig::SetResourceLoader(
        [](std::string_view) { return std::optional<std::string>(R"({"version": "2.5.1"})"); });
    KavoGames::Config::config_loader::SetTextLoader([this](std::string_view path) -> std::optional<std::string> {
      ++localReads;
      if (path != KavoGames::Config::kLocalGameConfigPath || !localText) return std::nullopt;
      return localText;
    });
    manager().Reset();
    subscription = engine::Log::subscribe([this](const engine::LogRecord& record) {
      lines.push_back({record.condition, record.type, clock.time()});
    });
  }

  void TearDown() override {
    engine::Log::unsubscribe(subscription);
    manager().Reset();
    KavoGames::Config::config_loader::SetTextLoader(nullptr);
    engine::WallClock::install(nullptr);
    engine::Prefs::install(nullptr);
  }

  static Manager& manager() { return Manager::Instance(); }

  /// Starts loading from `pattern` with handlers that record what they get.
  void init(const std::string& pattern, bool withRemoteHandler = true,
            std::shared_ptr<KavoGames::Config::ThirdPartyConfigLoader> hostLoader = nullptr) {
    Manager::ConfigCallback remote;
    if (withRemoteHandler)
      remote = [this](const LoaderConfig& config) { delivered.push_back({"remote", config.userLabel, &config}); };
    manager().Init(
        runner, pattern,
        [this](const LoaderConfig& config) { delivered.push_back({"loaded", config.userLabel, &config}); },
        [this] { ++failures; }, std::move(hostLoader), std::move(remote));
  }

  /// Ticks (letting the network work between frames) until `done` holds; false when it never did.
  template <class Done>
  bool runUntil(Done done, double gameSeconds = 60.0) {
    const double until = clock.time() + gameSeconds;
    while (!done() && clock.time() < until) {
      scene.tick(kFrame, kFrame);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  void runFor(double gameSeconds) {
    runUntil([] { return false; }, gameSeconds);
  }

  [[nodiscard]] std::vector<const Line*> linesStartingWith(std::string_view head) const {
    std::vector<const Line*> found;
    for (const Line& line : lines)
      if (line.text.starts_with(head)) found.push_back(&line);
    return found;
  }
  [[nodiscard]] bool logged(std::string_view text) const {
    for (const Line& line : lines)
      if (line.text == text) return true;
    return false;
  }

  struct Delivery {
    std::string event;
    std::string label;
    const LoaderConfig* record;
  };

  engine::Prefs prefs;
  engine::FrameClock clock;
  engine::Scene scene{clock};
  Runner& runner = scene.create("Runner").add_component<Runner>();
  std::optional<std::string> localText;
  int localReads = 0;
  std::vector<Delivery> delivered;
  int failures = 0;
  std::vector<Line> lines;
  engine::LogSubscriptionId subscription = 0;
};

}  // namespace config_test
