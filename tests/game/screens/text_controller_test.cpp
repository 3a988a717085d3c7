#include "game/screens/text_controller.h"

#include <gtest/gtest.h>

#include "engine/render/text_layout.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/text.h"
#include "game/ball/ball.h"
#include "game/game_scene_fixture.h"
#include "game/screens/text_manager.h"

namespace {

class TextControllerTest : public game_test::GameSceneFixture {
 protected:
  [[nodiscard]] glm::vec2 labelCentre(const engine::GameObject& ball) {
    const engine::Rect2D rect =
        TextManager::Instance->labelOf(ball)->get_component<engine::RectLayout>()->screen_rect();
    return (rect.min + rect.max) * 0.5f;
  }
};

class LabelFollowTest : public TextControllerTest, public testing::WithParamInterface<glm::ivec2> {};

TEST_P(LabelFollowTest, LabelsFollowTheirBallsOnTheScreen) {
  engine::Screen::set_size(GetParam());
  startGame();
  engine::GameObject& ball = *controller().currentBall;
  EXPECT_NEAR(glm::distance(labelCentre(ball), screenOf(ball.transform().position())), 0.0f, 0.5f)
      << "placed over the new ball at once";
  ball.transform().set_position({1.5f, 0.3f, 2.0f});
  tick();
  EXPECT_NEAR(glm::distance(labelCentre(ball), screenOf({1.5f, 0.3f, 2.0f})), 0.0f, 0.5f);
  const auto* follower = TextManager::Instance->labelOf(ball)->get_component<TextController>();
  EXPECT_EQ(follower->obj.get(), &ball);
  EXPECT_NE(follower->uiCamera.get(), nullptr) << "the camera of UICamera";
}

// The reference screen and a smaller one, where a layout unit is not a pixel.
INSTANTIATE_TEST_SUITE_P(Screens, LabelFollowTest,
                         testing::Values(glm::ivec2(1080, 1920), glm::ivec2(720, 1280)),
                         [](const auto& info) {
                           return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

TEST_F(TextControllerTest, ALabelWhoseBallIsFreedGoesToo) {
  startGame();
  engine::GameObject& ball = *controller().currentBall;
  engine::Ref<engine::GameObject> label = TextManager::Instance->labelOf(ball);
  controller().RemoveBall(*ball.get_component<Ball>());
  controller().currentBall = nullptr;
  scene.destroy(ball);  // freed without its label being destroyed
  tick(2);
  EXPECT_FALSE(label);
}

// The label keeps its layout and text between frames: a text put in place of the old one is the
// one fitted from then on.
TEST_F(TextControllerTest, ALabelFitsATextThatReplacedItsOwn) {
  startGame();
  engine::GameObject& label = *TextManager::Instance->labelOf(*controller().currentBall);
  tick();
  scene.destroy(*label.get_component<engine::Text>());
  auto& replacement = label.add_component<engine::Text>();
  replacement.set_text("1024");
  replacement.set_font_size(1.0f);
  tick(2);
  EXPECT_GT(replacement.font_size(), 1.0f) << "fitted to the ball";
}

// "256" was once wider than its ball: near the player and by the far wall, on a phone and a
// smaller screen, every number, long or short, stays inside its ball and fills a fair part of it.
TEST_P(LabelFollowTest, EveryNumberFitsInsideItsBallAcrossTheTable) {
  engine::Screen::set_size(GetParam());
  startGame();
  TextManager& labels = *TextManager::Instance;
  const engine::Camera& camera = game->mainCamera;
  engine::GameObject& ball = scene.create("Ball");
  ball.transform().set_local_scale(glm::vec3(controller().balls.front().localScale));
  labels.generateText(2, ball);
  for (const glm::vec3 at : {glm::vec3(0.0f, 0.25f, -4.6f), glm::vec3(2.5f, 0.25f, 5.7f)}) {
    ball.transform().set_position(at);
    const glm::vec3 across = camera.transform().right() * (ball.transform().local_scale().x * 0.5f);
    const float diameter = glm::distance(screenOf(at - across), screenOf(at + across));
    for (const int exponent : {1, 8, 10, 11, 19, 59}) {
      labels.updateText(ball, std::int64_t{1} << exponent);
      tick();
      const engine::Text& text = *labels.labelTextOf(ball);
      const float scale = game->canvas.scale_factor();
      const engine::TextStyle style{text.font_size(), {}, text.bold()};
      const float width = engine::interface_font_metrics().width(text.text(), style) * scale;
      EXPECT_LE(width, 0.85f * diameter) << text.text() << " at z " << at.z;
      EXPECT_LE(text.font_size() * scale, 0.55f * diameter) << text.text() << " at z " << at.z;
      EXPECT_GE(text.font_size() * scale, 0.25f * diameter) << text.text() << " is too small at z " << at.z;
    }
  }
}

}  // namespace
