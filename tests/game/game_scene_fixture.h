#pragma once
// The whole game scene as the executable assembles it, over a 1080x1920 screen with the frame's
// input stage, and helpers to touch the screen and find its objects.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/screen.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_layout.h"
#include "game/ball/birth_place_controller.h"
#include "game/game_scene.h"
#include "game/scene_fixture.h"

namespace game_test {

class GameSceneFixture : public SceneFixture {
 protected:
  GameSceneFixture() : SceneFixture(1) {}

  void SetUp() override {
    engine::Input::reset();
    engine::Screen::set_size({1080, 1920});
    SceneFixture::SetUp();
    scene.add_hook(engine::FrameStage::Input, [] { engine::Input::begin_frame(); });
  }

  void TearDown() override {
    engine::Input::reset();
    SceneFixture::TearDown();
  }

  /// Assembles the game; the first frame has not run yet.
  GameScene& build(GameSceneOptions options = {}) {
    game.emplace(build_game_scene(scene, options));
    connect_game_audio(sounds);
    return *game;
  }
  [[nodiscard]] PlayController& controller() { return game->playController; }
  PlayController& playController() override {
    if (!game) build();
    return controller();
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

  /// The live copies of the particle template `part` ("FirePart"), oldest first.
  [[nodiscard]] std::vector<engine::GameObject*> effectCopies(const std::string& part) const {
    return liveObjectsNamed(part);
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

  std::optional<GameScene> game;
};

}  // namespace game_test
