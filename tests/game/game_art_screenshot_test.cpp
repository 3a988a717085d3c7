// Screenshots of the generated art in play (kept in the build folder as tests/game/art_*.png): the
// special balls wear their star and bomb skins, and a merge bursts in the merged ball's colour.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "game/effects/effect_controller.h"
#include "game/game_screenshot_fixture.h"
#include "support/screenshot.h"

namespace {

using test_support::Picture;
using test_support::Rgb;

// Adds two helpers to the screenshot fixture: one places a motionless ball, the other gives the
// part of the screen it covers. The tests then count pixels of a colour in that part instead of
// comparing whole pictures.
class ArtScreenshotTest : public game_test::GameScreenshotFixture {
 protected:
  ArtScreenshotTest() : GameScreenshotFixture("art") {}

  // A still copy of the template `name` at `at` on the table.
  engine::GameObject& placed(const std::string& name, glm::vec3 at) {
    engine::GameObject* ball = scene.instantiate(name);
    EXPECT_NE(ball, nullptr) << name;
    ball->transform().set_position(at);
    // A free body could move during the ticks before the picture, and the ball would no longer be
    // where the test looks.
    if (auto* body = ball->get_component<engine::Rigidbody>()) body->set_freeze(engine::Freeze::All);
    return *ball;
  }

  // The square on the screen round a ball of `diameter` at `centre`, shrunk to its middle part.
  engine::Rect2D middleOf(glm::vec3 centre, float diameter) const {
    const glm::vec2 at = screenOf(centre);
    // The ball's edge is projected to get its radius in pixels, and 0.6 of that is half the
    // square's side. A radius of 100 gives a square 120 wide whose corners lie about 85 from the
    // centre, so the table round the ball stays out of the count.
    const float half =
        glm::distance(screenOf(centre + glm::vec3(diameter * 0.5f, 0.0f, 0.0f)), at) * 0.6f;
    return {at - glm::vec2(half), at + glm::vec2(half)};
  }
};

// Gold needs blue below 110 and cream needs it above 130, so no pixel counts as both. In the same
// way black and band red are kept apart by their red limits, 60 and 110.
bool is_gold(Rgb c) { return c.r > 170 && c.g > 110 && c.b < 110 && c.r > c.b + 100; }
bool is_cream(Rgb c) { return c.r > 200 && c.g > 190 && c.b > 130 && c.b < c.r - 15; }
bool is_black(Rgb c) { return c.r < 60 && c.g < 60 && c.b < 70; }
bool is_band_red(Rgb c) { return c.r > 110 && c.g < 70 && c.b < 60; }

TEST_F(ArtScreenshotTest, TheSpecialBallsWearTheirStarAndBombSkins) {
  startGame();
  const glm::vec3 left{-1.2f, 0.6f, 1.0f};
  const glm::vec3 right{1.2f, 0.6f, 1.0f};
  engine::GameObject& universal = placed(controller().universalBallPrb.name, left);
  engine::GameObject& boom = placed(controller().boomBallPrb.name, right);
  tick(2);
  const auto picture = shoot("special_balls");
  ASSERT_TRUE(picture->loaded());
  const engine::Rect2D star = middleOf(left, universal.transform().lossy_scale().x);
  const engine::Rect2D bomb = middleOf(right, boom.transform().lossy_scale().x);
  // The star square's area sets the limits for both balls, so they scale with the picture. A
  // square of 100 by 100 asks for more than 500 gold, 1000 cream, 2500 black and 250 red pixels.
  const int area = static_cast<int>(star.size().x * star.size().y);
  EXPECT_GT(picture->count(star, is_gold), area / 20) << "gold stars on the universal ball";
  EXPECT_GT(picture->count(star, is_cream), area / 10) << "round the stars, the cream ball";
  EXPECT_GT(picture->count(bomb, is_black), area / 4) << "the black bomb";
  EXPECT_GT(picture->count(bomb, is_band_red), area / 40) << "its red band";
  // Screen y grows upwards, so this is the lowest 30% of the bomb's square.
  const engine::Rect2D below{bomb.min, {bomb.max.x, bomb.min.y + bomb.size().y * 0.3f}};
  EXPECT_GT(picture->count(below, is_black), picture->count(below, is_band_red)) << "black below the band too";
}

TEST_F(ArtScreenshotTest, AMergeBurstsInTheBallsColourAsWideAsTheBall) {
  startGame();
  ASSERT_TRUE(EffectController::Instance);
  const glm::vec3 at{0.0f, 0.8f, 2.0f};
  const glm::vec4 violet{0.55f, 0.2f, 0.9f, 1.0f};
  EffectController::Instance->playMergeBurst(at, violet, 1.0f);
  // Lets the sparks spread before the picture is taken.
  tick(6);
  const auto picture = shoot("merge_burst");
  ASSERT_TRUE(picture->loaded());
  // The violet is about (140, 51, 230) in bytes. Comparing the channels with each other still
  // accepts sparks that are somewhat lighter or darker.
  const auto is_violet = [](Rgb c) { return c.b > 140 && c.r > 70 && c.b > c.g + 80 && c.r > c.g + 20; };
  const glm::vec2 centre = screenOf(at);
  const float ball = glm::distance(screenOf(at + glm::vec3(0.5f, 0.0f, 0.0f)), centre);
  // `ball` is the radius in pixels of a ball one unit wide, and the square reaches four radii to
  // each side. With a radius of 50 it is 400 wide and more than 2500 of its 160000 pixels must be
  // violet.
  const engine::Rect2D round{centre - glm::vec2(ball * 4.0f), centre + glm::vec2(ball * 4.0f)};
  EXPECT_GT(picture->count(round, is_violet), static_cast<int>(ball * ball)) << "violet sparks round the merge";
}

}  // namespace
