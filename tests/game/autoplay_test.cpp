/*
 * Lets the autoplay bot play the built game scene and checks its shots, its aim, its answers to
 * red-packet windows and its wheel visits. Each test builds the scene with autoplay on; most then
 * tick it for a set number of frames or until a condition holds within a frame limit. The bot's
 * counters are read before and after an event, which shows both what it did and that it took no
 * shot meanwhile. Tests where the bot must press buttons add an EventSystem first; the aiming test
 * asks mergeAim() directly and needs none.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/net/in_flight.h"
#include "engine/ui/event_system.h"
#include "game/autoplay_bot.h"
#include "game/ball/ball.h"
#include "game/ball/ball_ladder.h"
#include "game/ball/ball_state.h"
#include "game/game_scene_fixture.h"
#include "game/wheel_state.h"
#include "phonewheel/phone_wheel_manager.h"
#include "redpacket/red_envelope_manager.h"

namespace {

using AutoplayTest = game_test::GameSceneFixture;

TEST_F(AutoplayTest, TwentyThousandFramesOfPlayMergeWithinTheLevelsWindow) {
  // A fixed seed repeats the same random draws, so a failure in this long run can be reproduced.
  engine::Random::seed(1);
  // The bot taps the level-up panel's button like a player; the event system delivers the tap.
  scene.create("EventSystem").add_component<engine::EventSystem>();
  GameScene& built = build({.autoplay = true});
  ASSERT_NE(built.autoplay, nullptr);
  int highestLevel = 1;
  for (int frame = 0; frame < 20000; ++frame) {
    tick();
    // Sampled every frame, because the check below needs the highest level reached and not the one
    // at the end.
    highestLevel = std::max(highestLevel, controller().level);
  }
  const PlayController& play = controller();
  EXPECT_GT(play.score, 0) << "no merge happened";
  EXPECT_GT(highestLevel, 1) << "no target was built";
  EXPECT_GT(built.autoplay->aimedShots, built.autoplay->randomShots)
      << "the bot rarely found a ball to merge with";
  // The target always follows from the level through the ladder, so the two must never drift
  // apart.
  EXPECT_EQ(play.currentTargetNum, ladder::targetNumOf(play.level));
  for (const Ball* ball : play.allBalls) {
    const glm::vec3 at = ball->transform().position();
    EXPECT_GE(at.y, 0.0f) << "a ball of " << ball->num << " is below the table";
    EXPECT_TRUE(std::abs(at.x) < 3.0f && std::abs(at.z) < 6.0f)
        << "a ball of " << ball->num << " left the table";
    // These two kinds are exempt from the number checks below, which hold for ordinary balls only.
    if (ball->state == BallState::UNIVERSAL || ball->state == BallState::BOOM) continue;
    EXPECT_TRUE(ladder::isOrdinaryNumber(ball->num)) << ball->num;
    EXPECT_GE(ladder::exponentOf(ball->num), play.getMinPower())
        << ball->num << " is below the level's window";
    // The index picks a template from the controller's balls, as place() does in the next test, so
    // it must stay below the template count.
    EXPECT_LT(play.getCurrentNumIndex(ball->num), ladder::kTemplateCount)
        << ball->num << " is above the window";
  }
}

TEST_F(AutoplayTest, TheBotAimsAtABallItCanMergeWith) {
  GameScene& built = build({.autoplay = true});
  startGame();
  engine::GameObject& waiting = *controller().currentBall;
  const Ball& mine = *waiting.get_component<Ball>();
  const glm::vec3 from = waiting.transform().position();
  EXPECT_FALSE(built.autoplay->mergeAim(waiting).has_value()) << "an empty table";

  // Puts a ball on the table without shooting it, offset from the waiting ball. Setting its number
  // and state and adding it to allBalls is done by hand; at() throws if the number has no template
  // at this level.
  const auto place = [&](std::int64_t num, float dx, float dz) -> Ball& {
    const BallTemplate& prefab =
        controller().balls.at(static_cast<std::size_t>(controller().getCurrentNumIndex(num)));
    engine::GameObject& object = *scene.instantiate(prefab.name, &controller().parent->transform());
    object.transform().set_position({from.x + dx, prefab.worldHeight(), from.z + dz});
    Ball& ball = *object.get_component<Ball>();
    ball.num = num;
    ball.state = BallState::MOVE;
    controller().allBalls.push_back(&ball);
    return ball;
  };
  Ball& target = place(mine.num, 2.0f, 2.0f);
  const std::optional<float> aim = built.autoplay->mergeAim(waiting);
  ASSERT_TRUE(aim.has_value());
  // The target lies 2 to the side and 2 ahead, which makes an angle of 45 degrees.
  EXPECT_NEAR(*aim, 45.0f, 0.5f);

  target.num = mine.num * 2;
  EXPECT_FALSE(built.autoplay->mergeAim(waiting).has_value()) << "another number";

  target.num = mine.num;
  // At (1, 1) this ball stands halfway on the straight line to the target at (2, 2). Its number
  // differs from the waiting ball's, so it can only block.
  Ball& between = place(mine.num * 4, 1.0f, 1.0f);
  EXPECT_FALSE(built.autoplay->mergeAim(waiting).has_value()) << "out of reach behind another ball";
  // Moving it by -2 in x puts it at (-1, 1), off the line to the target.
  between.transform().set_position(between.transform().position() + glm::vec3(-2.0f, 0.0f, 0.0f));
  EXPECT_TRUE(built.autoplay->mergeAim(waiting).has_value()) << "in reach again";
}

// The bot answers the red-packet windows as a player: it taps open once per offer, closes the
// amount won, refuses some offers, leaves the balance window to the player and never shoots under them.
TEST_F(AutoplayTest, TheBotOpensOrRefusesEachOfferOnceAndClosesTheAmountWon) {
  scene.create("EventSystem").add_component<engine::EventSystem>();
  GameScene& built = build({.autoplay = true});
  startGame();
  AutoplayBot& bot = *built.autoplay;
  kavo::RedEnvelopeManager& red = *kavo::RedEnvelopeManager::Instance;
  int offers = 0;
  for (; offers < 12; ++offers) {
    const int answered = bot.redPacketsOpened + bot.redPacketsRefused;
    red.ShowWaitOpen();
    const int shots = bot.aimedShots + bot.randomShots;
    tickUntil([&] { return bot.redPacketsOpened + bot.redPacketsRefused > answered; }, 200);
    // Exactly one more answer is expected, so both a missed offer and a double tap fail here.
    ASSERT_EQ(bot.redPacketsOpened + bot.redPacketsRefused, answered + 1) << "offer " << offers;
    EXPECT_EQ(bot.aimedShots + bot.randomShots, shots) << "no aiming under the window";
    // Window and mask are put away by hand, so the next offer starts from the same state whether
    // this one was opened or refused.
    red.waitOpen->set_active(false);
    red.ChangeMaskState(false);
    tick(3);
  }
  EXPECT_GT(bot.redPacketsRefused, 0) << "now and then an offer is closed unopened";
  EXPECT_GT(bot.redPacketsOpened, bot.redPacketsRefused);

  red.ShowHaveOpen(0.3f);
  EXPECT_TRUE(tickUntil([&] { return !red.haveOpen->active_self(); }, 120)) << "the amount won is closed";
  // The balance appears in the same haveOpen window as the amount won. The bot closed that one
  // within 120 frames, so leaving this one open for 120 frames shows that it tells them apart.
  red.GetCashHandler();
  tick(120);
  EXPECT_TRUE(red.haveOpen->active_self()) << "the balance window is the player's";
}

// With no server answering, the spin lands on the no-prize slot after its wait; the visit still
// signs in once, claims the claimable task once, and closes the window, and no ball is shot meanwhile.
TEST_F(AutoplayTest, TheBotVisitsTheWheelWithoutAimingAndClosesIt) {
  scene.create("EventSystem").add_component<engine::EventSystem>();
  GameScene& built = build({.autoplay = true});
  startGame();
  AutoplayBot& bot = *built.autoplay;
  bot.wheelEvery = 2.0f;
  // One spin a visit makes the exact count of spins below possible, and the short interval above
  // brings the visit on soon.
  bot.wheelSpinsAVisit = 1;
  wheel_test::startUp();
  PhoneWheel::WheelWindow& window = *PhoneWheel::PhoneWheelManager::Instance->PhoneWheelWindow;
  ASSERT_TRUE(tickUntil([&] { return window.windowOpen; }, 600)) << "the bot opens the wheel";
  EXPECT_EQ(bot.wheelVisits, 1);
  const int shots = bot.aimedShots + bot.randomShots;
  ASSERT_TRUE(tickUntil(
      [&] {
        // Checked inside the condition, so a shot is caught on the frame it happens while the
        // window is still open.
        EXPECT_EQ(bot.aimedShots + bot.randomShots, shots) << "no aiming under the wheel";
        return !window.windowOpen;
      },
      1200))
      << "the bot closes the wheel";
  EXPECT_EQ(bot.wheelSigns, 1);
  EXPECT_EQ(bot.wheelClaims, 1) << "the red-packet task only";
  EXPECT_EQ(bot.wheelSpins, 1);
  EXPECT_EQ(window.lastLandedIndex, PhoneWheel::WheelWindow::kNoPrizeSlot) << "no reply, no prize";
  // The count from before the visit must be passed again, which shows that the bot resumes
  // shooting once the window is gone.
  EXPECT_TRUE(tickUntil([&] { return bot.aimedShots + bot.randomShots > shots; }, 300)) << "play goes on";
  // Waits for the requests still in flight, so none of them is left running when the scene is
  // taken down.
  EXPECT_TRUE(engine::InFlight::wait_until_idle(std::chrono::seconds(30))) << "the wheel's exchanges end";
}

}  // namespace
