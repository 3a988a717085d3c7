/*
 * Follows single balls through merging, scaling, lifting and the flight into the slot, using a
 * controller with its ball templates set up and a clock that the test advances. The ball's calls
 * mostly start something that later frames carry out, so each test makes the call, ticks long
 * enough, and then compares positions, labels, effects and sounds.
 */
#include "game/ball/ball.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/play_fixture.h"

namespace {

using play_test::PlayFixture;

class BallTest : public PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    makeController();
    controller->initBallAndMaterial();
  }
  bool listed(const Ball& ball) const {
    return std::find(controller->allBalls.begin(), controller->allBalls.end(), &ball) !=
           controller->allBalls.end();
  }
};

TEST_F(BallTest, MergeDestroysTheBallAFrameLaterWithItsLabelAndEffect) {
  Ball& ball = placeBall(8, glm::vec3(1.0f, 0.6f, 2.0f));
  engine::Ref<engine::GameObject> object = &ball.game_object();

  ball.Merge();
  ball.Merge();  // asked twice, as when a restart meets a ball already going
  EXPECT_FALSE(ball.canCompound) << "a dying ball must never merge again";
  // The first call only bars further merging; the destruction flag, the removal from the list and
  // the effect wait for the next frame.
  EXPECT_FALSE(ball.isDestroy);
  EXPECT_TRUE(listed(ball));

  tick();
  EXPECT_FALSE(object) << "the ball object is destroyed at the end of the next frame";
  EXPECT_TRUE(controller->allBalls.empty());
  EXPECT_TRUE(labels->TextDictionary.empty());
  // One effect for two calls: the repeated request starts no second destruction. It shows where
  // the ball lay.
  ASSERT_EQ(effectCount("merge"), 1);
  EXPECT_EQ(lastEffectPosition("merge"), glm::vec3(1.0f, 0.6f, 2.0f));
}

TEST_F(BallTest, SpecialBallsDieWithoutTouchingTheLabels) {
  for (const std::int64_t num : {0, 1}) {
    Ball& ball = placeBall(num, glm::vec3(0.0f, 0.55f, 1.0f));
    // A label the special ball must not look up.
    engine::Ref<engine::GameObject> kept = &scene.create("Kept");
    // The entry is planted under the special ball's own object, so a lookup by mistake would find
    // it and take "Kept" away with the ball.
    labels->TextDictionary[&ball.game_object()] = {&ball.game_object(), kept.get(), nullptr};
    ball.Merge();
    tick();
    EXPECT_EQ(labels->TextDictionary.size(), 1u) << "number " << num;
    EXPECT_TRUE(kept) << "number " << num;
    EXPECT_TRUE(controller->allBalls.empty()) << "number " << num;
    // Emptied so that the next number again starts from a single entry, and no key to a destroyed
    // ball remains.
    labels->TextDictionary.clear();
  }
}

TEST_F(BallTest, DoScaleIsRefusedOnceTheDestructionHasBegun) {
  Ball& ball = placeBall(4, glm::vec3(0.0f, 0.55f, 0.0f));
  const glm::vec3 size = ball.transform().local_scale();
  ball.DoScale(glm::vec3(2.0f), 0.2f);
  EXPECT_TRUE(ball.scaleTweener.is_active());
  // Killed before a frame passes, so the ball still has its first size and any later change must
  // come from the refused call.
  ball.scaleTweener.kill();

  ball.isDestroy = true;  // as the destruction step leaves it
  ball.DoScale(glm::vec3(3.0f), 0.2f);
  EXPECT_FALSE(ball.scaleTweener.is_active());
  // Longer than the 0.2 s that a tween would need, so one started in spite of the flag would show
  // in the size.
  tick(20);
  EXPECT_EQ(ball.transform().local_scale(), size);
}

TEST_F(BallTest, LiftAndDropReturnTheBallToWhereItLay) {
  Ball& ball = placeBall(4, glm::vec3(1.0f, 0.55f, 2.0f));
  ball.moveUp(1.0f, 6.0f);
  tick(80);  // the random start (at most 0.3 s) and the 1 s lift
  // The lift stores the resting place, and moveDown, which is given only a duration, returns
  // there; the lift must therefore come first. The height goes from 0.55 to 0.55 + 6 = 6.55.
  EXPECT_EQ(ball.downPosition, glm::vec3(1.0f, 0.55f, 2.0f));
  EXPECT_NEAR(ball.transform().position().y, 6.55f, 1e-4f);

  ball.moveDown(1.0f);
  tick(80);
  const glm::vec3 at = ball.transform().position();
  EXPECT_NEAR(at.x, 1.0f, 1e-4f);
  EXPECT_NEAR(at.y, 0.55f, 1e-4f);
  EXPECT_NEAR(at.z, 2.0f, 1e-4f);
}

TEST_F(BallTest, FlightIntoTheSlotTakesOnePointFourSeconds) {
  Ball& ball = placeBall(64, glm::vec3(0.0f, 0.8f, 0.0f));
  // With the body frozen, gravity and contacts do not disturb the path that the flight sets.
  ball.game_object().get_component<engine::Rigidbody>()->set_freeze(engine::Freeze::All);
  engine::Camera* camera = engine::Camera::main(scene);
  const glm::vec3 cameraStart = camera->transform().position();
  const glm::vec3 slot(0.0f, 1.0f, 8.0f);
  const engine::SequenceId flight = ball.start_sequence(ball.flyToTarget(slot));
  const double started = clock.time();

  // The effect marks the landing at 1.1 s; the sequence then runs 0.3 s more, until 1.4 s, by when
  // the camera must be back at its start.
  ASSERT_TRUE(tickUntil([&] { return effectCount("complete") == 1; }));
  EXPECT_NEAR(clock.time() - started, 1.1, 1e-6) << "the ball reaches the slot after 1 s up and 0.1 s down";
  EXPECT_EQ(lastEffectPosition("complete"), slot);
  const glm::vec3 at = ball.transform().position();
  EXPECT_NEAR(glm::distance(at, slot), 0.0f, 1e-4f);

  ASSERT_TRUE(tickUntil([&] { return !scene.sequences().is_running(flight); }));
  EXPECT_NEAR(clock.time() - started, 1.4, 1e-6);
  EXPECT_NEAR(glm::distance(camera->transform().position(), cameraStart), 0.0f, 1e-4f)
      << "the camera is back";
  // The whole vector is compared, so the order of the two clips counts, and an extra sound would
  // fail too.
  EXPECT_EQ(clipsPlayed(), (std::vector<std::string>{audio->goToLockClip, audio->nuclearClip}));
}

}  // namespace
