#pragma once
// What the game's scene fixtures share: an in-memory preference store, the outside analytics
// service that records what reaches it, sounds on the silent backend (which records what would
// have been heard), the frame clock and the scene, and the helpers that tick frames and read what
// was played. A fixture derived from it builds its scene and says how the play controller is made.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/silent_audio.h"
#include "engine/prefs/prefs.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/system/random.h"
#include "engine/time/frame_clock.h"
#include "framework/config/config_manager.h"
#include "framework/config/game_config.h"
#include "framework/tracking/analytics_client.h"
#include "framework/tracking/desktop_analytics_client.h"
#include "game/effects/audio_manager.h"
#include "game/play/global_setting.h"
#include "game/play/play_controller.h"

namespace game_test {

constexpr double kFrame = 1.0 / 60.0;

class SceneFixture : public ::testing::Test {
 protected:
  explicit SceneFixture(std::uint64_t seed) : seed_(seed) {}

  void SetUp() override {
    engine::Prefs::install(&prefs);
    engine::Random::seed(seed_);
    KavoGames::Config::ConfigManager<GameConfig>::Instance().SetConfig(GameConfig{});
    GlobalSetting::resetFlags();
    GlobalSetting::preloadCount = 0;
    KavoGames::Tracking::AnalyticsClient::install(analytics);
  }

  void TearDown() override {
    KavoGames::Config::ConfigManager<GameConfig>::Instance().SetConfig(GameConfig{});
    GlobalSetting::resetFlags();
    KavoGames::Tracking::AnalyticsClient::install(nullptr);
  }

  /// The play controller, with its scene made first when that has not happened yet.
  virtual PlayController& playController() = 0;

  void tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene.tick(kFrame, kFrame);
  }
  /// Ticks until `done` holds, at most `limit` frames; false when it never did.
  template <class Done>
  bool tickUntil(Done done, int limit = 1200) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      tick();
    }
    return done();
  }
  /// Makes the scene if needed and waits for the first ball to shoot.
  void startGame() {
    PlayController& play = playController();
    ASSERT_TRUE(tickUntil([&play] { return static_cast<bool>(play.currentBall); }));
  }

  /// The one-shot clips played so far (the music left out), oldest first.
  [[nodiscard]] std::vector<std::string> clipsPlayed() const {
    std::vector<std::string> clips;
    for (const engine::SilentPlay& play : sounds.plays())
      if (!play.loop) clips.push_back(play.clip);
    return clips;
  }
  /// How many times the one-shot `clip` ("Sounds/merge") was played.
  [[nodiscard]] int soundCount(const std::string& clip) const {
    const std::vector<std::string> clips = clipsPlayed();
    return static_cast<int>(std::count(clips.begin(), clips.end(), clip));
  }
  /// The live objects named `name` (copies of a particle template), oldest first.
  [[nodiscard]] std::vector<engine::GameObject*> liveObjectsNamed(const std::string& name) const {
    std::vector<engine::GameObject*> found;
    for (const auto& object : scene.objects())
      if (!object->destroying() && object->name() == name) found.push_back(object.get());
    return found;
  }

  // Members are destroyed in the reverse of this order, and derived fixtures' members before all
  // of them: the scene goes first, as its components use the sounds, the resources, the clock,
  // the analytics service and the store while they are destroyed.
  engine::Prefs prefs;
  std::shared_ptr<KavoGames::Tracking::DesktopAnalyticsClient> analytics =
      std::make_shared<KavoGames::Tracking::DesktopAnalyticsClient>();
  engine::Resources resources{{}};
  engine::SilentAudio sounds{game_clip_resolver(resources)};
  engine::FrameClock clock;
  engine::Scene scene{clock};

 private:
  std::uint64_t seed_;
};

}  // namespace game_test
