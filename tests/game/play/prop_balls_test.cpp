/*
 * Checks the two special balls that are bought with a video ad, running the same tests for both
 * through a value parameter. A purchase taps the ball's button, and the tests then tick until a
 * ball waits at the birth place and compare its number and state with the parameter. They cover a
 * purchase while a ball waits, one while the next ball is on its way, and one without a ready
 * video. In the first two the count of balls left must not change.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/physics/rigidbody.h"
#include "game/progress_fixture.h"
#include "game/screens/text_manager.h"

namespace {

using progress_test::ProgressFixture;

// One parameter set: the button's name under Canvas, and the number and state that the bought ball
// must have.
struct SpecialBall {
  const char* button;
  std::int64_t num;
  BallState state;
};

// GoogleTest finds this overload by argument lookup and prints the button's name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const SpecialBall& ball, std::ostream* out) { *out << ball.button; }

class SpecialBallsTest : public ProgressFixture, public ::testing::WithParamInterface<SpecialBall> {
 protected:
  void buy() { tap(named(std::string("Canvas/") + GetParam().button)); }
  // A null ball gives false, so the result of waitingBall() can be passed in unchecked.
  [[nodiscard]] bool isSpecial(const Ball* ball) const {
    return ball && ball->num == GetParam().num && ball->state == GetParam().state;
  }
};

TEST_P(SpecialBallsTest, ABoughtBallReplacesTheWaitingBallWithoutTakingABall) {
  initAds();
  startGame();
  const Ball* replaced = waitingBall();
  const int count = controller().canPlayBallNum;
  // Kept to show that the purchase leaves the saved text as it was, unlike a normal new ball,
  // which rewrites it.
  const std::string saved = prefs.get_string("gameData");
  buy();
  tick();
  EXPECT_FALSE(controller().currentBall) << "the replaced ball cannot be shot";
  // The special ball is not there at once; it must arrive within 60 frames.
  ASSERT_TRUE(tickUntil([&] { return waitingBall() != nullptr; }, 60));
  Ball* special = waitingBall();
  EXPECT_NE(special, replaced);
  EXPECT_TRUE(isSpecial(special));
  EXPECT_EQ(controller().canPlayBallNum, count) << "neither ball is given back or taken";
  // The replaced ball must have left the list by now, or there would be two entries.
  EXPECT_EQ(controller().allBalls.size(), 1u);
  EXPECT_EQ(controller().allBalls.back(), special);
  EXPECT_EQ(prefs.get_string("gameData"), saved) << "the saved game is not rewritten";
  EXPECT_EQ(TextManager::Instance->labelTextOf(special->game_object()), nullptr) << "no label";
  const glm::vec3 birth = controller().birthPlace->transform().position();
  const glm::vec3 at = special->transform().position();
  EXPECT_NEAR(at.x, birth.x, 1e-4f);
  EXPECT_NEAR(at.z, birth.z, 1e-4f);
  EXPECT_EQ(special->game_object().get_component<engine::Rigidbody>()->freeze(), engine::Freeze::Position);

  pointer(engine::PointerAction::Down, straightAhead());
  pointer(engine::PointerAction::Up, straightAhead());
  EXPECT_FALSE(controller().currentBall) << "it is shot like any ball";
  EXPECT_EQ(special->state, GetParam().state) << "and keeps its state";
}

TEST_P(SpecialBallsTest, ABallBoughtWhileNoneWaitsBecomesTheWaitingBall) {
  initAds();
  startGame();
  pointer(engine::PointerAction::Down, straightAhead());
  pointer(engine::PointerAction::Up, straightAhead());
  ASSERT_FALSE(controller().currentBall);
  const int count = controller().canPlayBallNum;
  buy();
  ASSERT_TRUE(tickUntil([&] { return waitingBall() != nullptr; }, 60));
  EXPECT_TRUE(isSpecial(waitingBall()));
  // Long enough for the ball that was due after the shot to arrive, had the purchase not taken its
  // place.
  run(1.5);
  EXPECT_TRUE(isSpecial(waitingBall())) << "the ball that was on its way does not replace it";
  EXPECT_EQ(controller().canPlayBallNum, count);
  EXPECT_EQ(tableBalls().size(), 2u) << "the shot ball and the special one";
}

TEST_P(SpecialBallsTest, WithoutAReadyVideoNothingIsCreated) {
  initAds();
  // The ads are set up but no video is ready, so the tap must leave the waiting ball and the list
  // untouched.
  setAdReady(false);
  startGame();
  const Ball* waiting = waitingBall();
  buy();
  run(1.0);
  EXPECT_EQ(waitingBall(), waiting);
  EXPECT_EQ(controller().allBalls.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(UniversalAndBoom, SpecialBallsTest,
                         ::testing::Values(SpecialBall{"UniversalBallBtn", 0, BallState::UNIVERSAL},
                                           SpecialBall{"BoomBallBtn", 1, BallState::BOOM}),
                         [](const auto& info) { return std::string(info.param.button); });

}  // namespace
