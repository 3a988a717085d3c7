/*
 * Builds the assembled game scene through the shared fixtures and checks it piece by piece: ball
 * templates, colours, references, cameras and the rewarded-video counter. The checks of structure
 * stop after build(), which leaves the scene as it stands before its first frame. The shot test
 * calls startGame() instead, sends pointer events and then advances the physics with tick(). The
 * ad test uses its own fixture, because it must put stored counts in the prefs before the scene is
 * built.
 */
#include "game/game_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/time/local_date_time.h"
#include "engine/time/wall_clock.h"
#include "game/ads/puzzle_ad_manager.h"
#include "game/ball/ball.h"
#include "game/ball/ball_ladder.h"
#include "game/ball/ball_manager.h"
#include "game/play/move_manager.h"
#include "game/progress_fixture.h"
#include "game/screens/ui_manager.h"
#include "phonewheel/phone_wheel_manager.h"

namespace {

using GameSceneTest = game_test::GameSceneFixture;
using GameSceneAdTest = progress_test::ProgressFixture;

TEST_F(GameSceneTest, BallTemplatesGrowInSizeHeightAndMassWithTheIndex) {
  build();
  const std::vector<BallTemplate>& balls = controller().balls;
  // Without this the loop below would pass on an empty or one-element list, having compared
  // nothing.
  ASSERT_GE(balls.size(), static_cast<std::size_t>(ladder::kTemplateCount));
  // Starts at 1 because each template is compared with the one before it. Growth must be strict,
  // so two neighbours of equal size fail.
  for (std::size_t i = 1; i < balls.size(); ++i) {
    EXPECT_GT(balls[i].localScale.x, balls[i - 1].localScale.x) << i;
    EXPECT_GT(balls[i].worldHeight(), balls[i - 1].worldHeight()) << i;
    EXPECT_GT(balls[i].mass, balls[i - 1].mass) << i;
  }
}

TEST_F(GameSceneTest, EveryBallTemplateBuildsAFullBall) {
  build();
  PlayController& play = controller();
  std::vector<std::tuple<BallTemplate, std::int64_t, BallState>> prefabs{
      {play.universalBallPrb, 0, BallState::UNIVERSAL}, {play.boomBallPrb, 1, BallState::BOOM}};
  // The 2 and START given to the ladder templates are only fillers. The check on num and state at
  // the end of the loop runs for num below 2, so it covers just the universal (0) and boom (1)
  // balls.
  for (const BallTemplate& prefab : play.balls) prefabs.emplace_back(prefab, 2, BallState::START);
  for (const auto& [prefab, num, state] : prefabs) {
    // Instantiates by name, so this also proves that each template's name is known to the scene
    // and leads to an object with the same position, scale and mass as the template.
    engine::GameObject* ball = scene.instantiate(prefab.name);
    ASSERT_NE(ball, nullptr) << prefab.name;
    EXPECT_EQ(ball->tag(), "Player") << prefab.name;
    EXPECT_EQ(ball->layer(), kBallLayer);
    EXPECT_EQ(ball->transform().position(), prefab.position);
    EXPECT_EQ(ball->transform().local_scale(), prefab.localScale);
    const auto* body = ball->get_component<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->mass(), prefab.mass);
    EXPECT_GT(body->linear_damping(), 0.0f) << "rolling balls must slow down";
    EXPECT_GT(body->angular_damping(), 0.0f);
    EXPECT_EQ(body->freeze(), engine::Freeze::PositionY);
    EXPECT_NE(ball->get_component<engine::SphereCollider>(), nullptr);
    const auto* renderer = ball->get_component<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->mesh(), nullptr);
    // Two slots, one for each of the two materials that getMaterialByNum returns for a number.
    EXPECT_EQ(renderer->mesh()->slot_count(), 2u);
    EXPECT_NE(ball->get_component<engine::TrailRenderer>(), nullptr);
    EXPECT_NE(ball->get_component<BallManager>(), nullptr);
    const Ball* component = ball->get_component<Ball>();
    ASSERT_NE(component, nullptr);
    if (num < 2) {
      EXPECT_EQ(component->num, num) << prefab.name;
      EXPECT_EQ(component->state, state) << prefab.name;
    }
    scene.destroy(*ball);
  }
  // The target ball is checked apart from the loop because it must lack a Rigidbody, which the
  // loop requires of every ball it makes.
  engine::GameObject* target = scene.instantiate(play.targetBallPrb.name);
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->get_component<engine::Rigidbody>(), nullptr) << "nothing touches the target ball";
  EXPECT_NE(target->get_component<Ball>(), nullptr) << "it ends with Merge like every ball";
}

TEST_F(GameSceneTest, ElevenBallColoursThatDifferFromEachOther) {
  build();
  const std::vector<engine::Material>& materials = controller().Materials;
  ASSERT_EQ(materials.size(), static_cast<std::size_t>(ladder::kMaterialPairCount));
  // A set drops duplicates, so it ends up as large as the material list only if no two colours are
  // equal. Alpha is left out of the comparison.
  std::set<std::tuple<float, float, float>> colours;
  for (const engine::Material& material : materials)
    colours.insert({material.color.r, material.color.g, material.color.b});
  EXPECT_EQ(colours.size(), materials.size()) << "two numbers share a colour";
  // 4096 is one power past 2048, so this also covers a number above the eleven steps from 2 to
  // 2048: it must still get a pair of equal materials.
  for (const std::int64_t num : {2, 4, 64, 2048, 4096}) {
    const std::vector<engine::Material> worn = controller().getMaterialByNum(num);
    ASSERT_EQ(worn.size(), 2u);
    EXPECT_EQ(worn[0], worn[1]) << num << " is two-tone";
  }
}

TEST_F(GameSceneTest, TheSceneReferencesAreFilledBeforeTheFirstFrame) {
  GameScene& built = build();
  PlayController& play = controller();
  EXPECT_TRUE(play.parent && play.birthPlace && play.targetPlace && play.ballNumText && play.canPlayBallObj &&
              play.scoreText && play.maxScoreText && play.tableTransform && play.winLeft && play.winRight);
  // Compares addresses, so a second object with the same name or position would not pass.
  EXPECT_EQ(play.birthPlace.get(), &built.birthPlace.game_object());
  EXPECT_EQ(play.tableTransform.get(), &built.table);
  const MoveManager& aim = built.moveManager;
  EXPECT_TRUE(aim.Line && aim.playController && aim.birthSprite);
  EXPECT_FALSE(aim.Line->enabled()) << "no aim before the first touch";
  EXPECT_EQ(aim.Line->position_count(), 2u);
  EXPECT_TRUE(built.uiManager.losePanel && built.uiManager.stopPanel && built.uiManager.guide &&
              built.uiManager.privacyCanvas);
  EXPECT_FALSE(built.levelPanel.active_self());
  EXPECT_EQ(built.autoplay, nullptr) << "the bot plays only when asked";
}

TEST_F(GameSceneAdTest, ARewardedVideoAddsToTheWheelCountStoredToday) {
  using PhoneWheel::PhoneWheelManager;
  // The counter is static and keeps its value from test to test. Zeroing it means the 3 below can
  // only come from the prefs.
  PhoneWheelManager::AdTaskCount = 0;  // a fresh launch
  prefs.set_int("AdTaskCount", 3);
  // The stored count is stamped with the current clock's time so that it belongs to today. The
  // video then adds to it, 3 + 1 = 4, rather than starting again from zero.
  prefs.set_string("AdTaskTime", engine::local_date_time_text(*engine::WallClock::current()));
  build();
  initAds();
  tick();
  PuzzleADManager::Instance()->ShowRewardVideo("prop_boom", {});
  // An assertion, because the two counts below mean something only once the reward has been
  // recorded. The wait is bounded, so a video that never closes fails the test instead of hanging
  // it.
  ASSERT_TRUE(tickUntil([this] { return prefs.get_int("showRewardCount") == 1; }, 60)) << "the video closed";
  EXPECT_EQ(prefs.get_int("AdTaskCount"), 4) << "today's three and this one";
  EXPECT_EQ(PhoneWheelManager::AdTaskCount, 4);
}

TEST_F(GameSceneTest, TheCamerasSeeTheWholeTableFromThePlayersEnd) {
  GameScene& built = build();
  EXPECT_EQ(engine::Camera::main(scene), &built.mainCamera);
  EXPECT_EQ(engine::Camera::find(scene, "UICamera"), &built.uiCamera);
  const glm::vec3 target = controller().targetPlace->transform().position();
  // The four corners of a table 6 wide and 12 long, and a point 1.5 above the target place so that
  // what stands there is in view too.
  const std::vector<glm::vec3> points{{-3.0f, 0.0f, -6.0f},
                                      {3.0f, 0.0f, -6.0f},
                                      {-3.0f, 0.0f, 6.0f},
                                      {3.0f, 0.0f, 6.0f},
                                      target + glm::vec3(0.0f, 1.5f, 0.0f)};
  for (const glm::vec3& p : points) {
    const glm::vec3 seen = built.mainCamera.world_to_screen_point(p);
    // Depth is checked on its own because a point behind a perspective camera can still project to
    // x and y values inside the screen.
    EXPECT_GT(seen.z, 0.0f) << "behind the camera";
    EXPECT_TRUE(seen.x > 0.0f && seen.x < 1080.0f && seen.y > 0.0f && seen.y < 1920.0f)
        << p.x << ", " << p.y << ", " << p.z << " shows at " << seen.x << ", " << seen.y;
  }
  // Screen y grows upwards here, so the smaller y is the lower place on the screen.
  EXPECT_LT(screenOf(built.birthPlace.transform().position()).y, screenOf({0.0f, 0.0f, 0.0f}).y)
      << "the birth place is at the bottom of the screen";
}

TEST_F(GameSceneTest, AStraightShotTravelsTheTableAndComesToRestOnIt) {
  startGame();
  // Taken before the shot because releasing the pointer clears currentBall, as the assertion after
  // it shows. A Ref can also be tested each frame to see that the ball still exists.
  engine::Ref<engine::GameObject> ball = controller().currentBall;
  // The sphere has a diameter of 1 at scale 1, so half the scale is the radius.
  const float radius = ball->transform().local_scale().x * 0.5f;
  pointer(engine::PointerAction::Down, straightAhead());
  pointer(engine::PointerAction::Up, straightAhead());
  ASSERT_EQ(controller().currentBall.get(), nullptr);
  float furthest = ball->transform().position().z;
  // A plain reference into the ball, good only while the ball lives. The loop asserts that on
  // every frame.
  const auto& body = *ball->get_component<engine::Rigidbody>();
  // 480 frames, which is 8 seconds at 60 frames a second.
  for (int frame = 0; frame < 8 * 60; ++frame) {
    tick();
    ASSERT_TRUE(ball);
    const glm::vec3 at = ball->transform().position();
    furthest = std::max(furthest, at.z);
    // The centre can come no nearer to a wall than the radius. With a scale of 0.8 the radius is
    // 0.4 and the limit is 3 - 0.4 + 0.05 = 2.65, where 0.05 allows for slight overlap on contact.
    // Checking every frame catches a ball that leaves the table and comes back.
    ASSERT_LE(std::abs(at.x), 3.0f - radius + 0.05f) << "through a side wall at frame " << frame;
    ASSERT_LE(std::abs(at.z), 6.0f - radius + 0.05f) << "through an end wall at frame " << frame;
  }
  // The far wall is at z = 6, so the ball must get more than halfway from the table's centre to
  // it.
  EXPECT_GT(furthest, 3.0f) << "the shot did not travel the table";
  EXPECT_LT(glm::length(body.velocity()), 0.1f) << "still rolling after 8 s";
}

}  // namespace
