// Screenshots of the game in play drawn by the GL renderer offscreen (kept in the build folder as
// tests/game/game_*.png): a labelled ball and the combo banner.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/window.h"
#include "engine/resources/resources.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/ui_draw.h"
#include "game/text_manager.h"
#include "game_scene_fixture.h"
#include "support/gl_window.h"
#include "support/paths.h"
#include "support/screenshot.h"

namespace {

using test_support::Picture;
using test_support::Rgb;

bool is_light(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }

class GameScreenshotTest : public game_test::GameSceneFixture {
 protected:
  void SetUp() override {
    game_test::GameSceneFixture::SetUp();
    engine::WindowCreation created = test_support::offscreen_window();
    if (!created.window) GTEST_SKIP() << "no OpenGL 3.3 context can be made here: " << created.error;
    window = std::move(created.window);
    renderer = engine::GlRenderer::create(*window, test_support::pictures_from(resources));
    ASSERT_NE(renderer, nullptr);
  }

  void TearDown() override {
    renderer.reset();  // its GL objects go while the window's context exists
    window.reset();
    game_test::GameSceneFixture::TearDown();
  }

  std::unique_ptr<Picture> shoot(const std::string& name) {
    renderer->begin_frame();
    if (const engine::Camera* camera = engine::Camera::main(scene)) renderer->draw_scene(scene, *camera);
    renderer->draw_2d(engine::build_draw_list(scene, renderer->text_measurer()));
    renderer->end_frame();
    const std::filesystem::path path = test_support::binary_dir() / "tests/game" / ("game_" + name + ".png");
    EXPECT_TRUE(renderer->save_screenshot(path));
    return std::make_unique<Picture>(path);
  }

  const engine::Resources resources{{}};
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::GlRenderer> renderer;
};

TEST_F(GameScreenshotTest, TheWaitingBallCarriesItsNumber) {
  startGame();
  engine::GameObject* ball = controller().currentBall.get();
  ASSERT_NE(ball, nullptr);
  ASSERT_TRUE(TextManager::Instance);
  engine::GameObject* label = TextManager::Instance->labelOf(*ball);
  ASSERT_NE(label, nullptr) << "the waiting ball has a label";
  tick(2);
  const auto picture = shoot("labelled_ball");
  ASSERT_TRUE(picture->loaded());
  const engine::Rect2D rect = engine::layout_screen_rect(*label).value_or(engine::Rect2D{});
  EXPECT_GT(rect.size().x, 0.0f);
  EXPECT_GT(picture->count(rect, is_light), 50) << "the label's light digits over the ball";
}

TEST_F(GameScreenshotTest, AComboShowsItsBanner) {
  startGame();
  ASSERT_TRUE(TextManager::Instance);
  engine::GameObject* banner = TextManager::Instance->combo.get();
  ASSERT_NE(banner, nullptr);
  TextManager::Instance->generateComboText(3);
  tick(12);
  ASSERT_TRUE(banner->active_in_hierarchy()) << "the banner shows during its half second";
  const auto picture = shoot("combo");
  ASSERT_TRUE(picture->loaded());
  const engine::Rect2D rect = engine::layout_screen_rect(*banner).value_or(engine::Rect2D{});
  EXPECT_GE(picture->colours(rect), 4u) << "the combo picture is drawn in the banner's place";
}

}  // namespace
