#pragma once
// The whole game scene as the executable assembles it, over an in-memory preference store and a
// 1080x1920 screen, with the frame's input stage, sounds on the silent backend (which records what
// would have been heard) and helpers to tick, wait and touch the screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/silent_audio.h"
#include "engine/prefs/prefs.h"
#include "engine/render/screen.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/system/random.h"
#include "engine/time/frame_clock.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_layout.h"
#include "framework/config/config_manager.h"
#include "framework/config/game_config.h"
#include "framework/tracking/analytics_client.h"
#include "framework/tracking/desktop_analytics_client.h"
#include "game/ball/birth_place_controller.h"
#include "game/effects/audio_manager.h"
#include "game/game_scene.h"
#include "game/play/global_setting.h"
#include "game/play/play_controller.h"

namespace game_test {

constexpr double kFrame = 1.0 / 60.0;

class GameSceneFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Input::reset();
    engine::Screen::set_size({1080, 1920});
    engine::Prefs::install(&prefs);
    engine::Random::seed(1);
    KavoGames::Config::ConfigManager<GameConfig>::Instance().SetConfig(GameConfig{});
    GlobalSetting::resetFlags();
    analytics = std::make_shared<KavoGames::Tracking::DesktopAnalyticsClient>();
    KavoGames::Tracking::AnalyticsClient::install(analytics);
    GlobalSetting::preloadCount = 0;
    scene.add_hook(engine::FrameStage::Input, [] { engine::Input::begin_frame(); });
  }

  void TearDown() override {
    engine::Input::reset();
    KavoGames::Config::ConfigManager<GameConfig>::Instance().SetConfig(GameConfig{});
    GlobalSetting::resetFlags();
    KavoGames::Tracking::AnalyticsClient::install(nullptr);
  }

  /// Assembles the game; the first frame has not run yet.
  GameScene& build(GameSceneOptions options = {}) {
    game.emplace(build_game_scene(scene, options));
    connect_game_audio(sounds);
    return *game;
  }
  [[nodiscard]] PlayController& controller() { return game->playController; }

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
  /// Builds the game if needed and waits for the first ball to shoot.
  void startGame() {
    if (!game) build();
    ASSERT_TRUE(tickUntil([this] { return static_cast<bool>(controller().currentBall); }));
  }

  /// Where `world` shows on the screen (pixels, origin bottom-left).
  [[nodiscard]] glm::vec2 screenOf(glm::vec3 world) const {
    return glm::vec2(game->mainCamera.world_to_screen_point(world));
  }
  /// The screen point of the table `ahead` units straight in front of the birth place: a press
  /// there aims straight down the table.
  [[nodiscard]] glm::vec2 straightAhead(float ahead = 3.0f) const {
    const glm::vec3 birth = game->birthPlace.transform().position();
    return screenOf({birth.x, 0.0f, birth.z + ahead});
  }
  /// An interface element (an image taking the pointer) centred on `at`, on the game's canvas.
  engine::GameObject& blocker(glm::vec2 at, std::string tag = "Untagged", glm::vec2 size = {200.0f, 200.0f}) {
    engine::GameObject& object = scene.create("Blocker", &game->canvas.transform());
    auto& layout = object.add_component<engine::RectLayout>();
    layout.set_size_delta(size);
    layout.set_anchored_position((at - glm::vec2(engine::Screen::size()) * 0.5f) /
                                 game->canvas.scale_factor());
    object.add_component<engine::Image>();
    object.set_tag(std::move(tag));
    return object;
  }

  /// How many times the one-shot `clip` ("Sounds/merge") was played.
  [[nodiscard]] int soundCount(const std::string& clip) const {
    return static_cast<int>(
        std::count_if(sounds.plays().begin(), sounds.plays().end(),
                      [&](const engine::SilentPlay& p) { return !p.loop && p.clip == clip; }));
  }
  /// The live copies of the particle template `part` ("FirePart"), oldest first.
  [[nodiscard]] std::vector<engine::GameObject*> effectCopies(const std::string& part) const {
    std::vector<engine::GameObject*> copies;
    for (const auto& object : scene.objects())
      if (!object->destroying() && object->name() == part) copies.push_back(object.get());
    return copies;
  }

  /// Feeds one pointer event and runs the frame that reads it.
  void pointer(engine::PointerAction action, glm::vec2 at) {
    engine::Input::feed({action, at});
    tick();
  }
  /// Presses and releases the pointer at the centre of `object` on the screen.
  void tap(engine::GameObject& object) {
    const engine::Rect2D rect = *engine::layout_screen_rect(object);
    const glm::vec2 centre = (rect.min + rect.max) * 0.5f;
    pointer(engine::PointerAction::Down, centre);
    pointer(engine::PointerAction::Up, centre);
  }
  /// The object at `path`; a failed expectation when there is none.
  engine::GameObject& named(const std::string& path) {
    engine::GameObject* object = scene.find(path);
    EXPECT_NE(object, nullptr) << path;
    return *object;
  }

  engine::Prefs prefs;
  std::shared_ptr<KavoGames::Tracking::DesktopAnalyticsClient> analytics;
  engine::Resources resources{{}};
  engine::SilentAudio sounds{game_clip_resolver(resources)};
  engine::FrameClock clock;
  engine::Scene scene{clock};
  std::optional<GameScene> game;
};

}  // namespace game_test
