/*
 * Checks that a number label stays over its ball on the screen and goes when the ball goes. The
 * fixture starts a real game, TextManager gives the label of a ball, and the label's centre is
 * compared in screen pixels with the ball's projected position.
 */
#include "game/text_controller.h"

#include <gtest/gtest.h>

#include "engine/ui/rect_layout.h"
#include "game/ball.h"
#include "game/text_manager.h"
#include "game_scene_fixture.h"

namespace {

class TextControllerTest : public game_test::GameSceneFixture {
 protected:
  // The ball must have a label: neither the lookup nor the layout is tested for null here.
  [[nodiscard]] glm::vec2 labelCentre(const engine::GameObject& ball) {
    const engine::Rect2D rect =
        TextManager::Instance->labelOf(ball)->get_component<engine::RectLayout>()->screen_rect();
    return (rect.min + rect.max) * 0.5f;
  }
};

class LabelFollowTest : public TextControllerTest, public testing::WithParamInterface<glm::ivec2> {};

TEST_P(LabelFollowTest, LabelsFollowTheirBallsOnTheScreen) {
  // Set before the game starts, so that the scene is built for this size.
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
                           // Test names may hold only letters, digits and underscores, hence the
                           // "x" between the numbers, as in 1080x1920.
                           return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

TEST_F(TextControllerTest, ALabelWhoseBallIsFreedGoesToo) {
  startGame();
  engine::GameObject& ball = *controller().currentBall;
  // A Ref turns false once its object is destroyed, so it can still be tested after the label has
  // gone, which a plain pointer could not.
  engine::Ref<engine::GameObject> label = TextManager::Instance->labelOf(ball);
  controller().RemoveBall(*ball.get_component<Ball>());
  // The controller lets go of the ball first, so the frames below run without it.
  controller().currentBall = nullptr;
  scene.destroy(ball);  // freed without its label being destroyed
  tick(2);
  EXPECT_FALSE(label);
}

}  // namespace
