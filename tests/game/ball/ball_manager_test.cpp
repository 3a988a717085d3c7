/*
 * Drives the contact handling of balls on a started game's table, by contacts sent by hand or by
 * real physics, and reads the results from the balls, the controller, the effects and the sounds.
 * A contact is judged from the side of the ball that receives it: that ball is the one used up,
 * and the other survives a merge with its number doubled. Removal takes effect only as frames
 * pass, so the tests check the immediate results first, then tick, then look at what is left.
 * Tests that loop over cases also retire their balls, since the cases share one scene.
 */
#include "game/ball/ball_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/rigidbody.h"
#include "game/ball/ball.h"
#include "game/ball/ball_ladder.h"
#include "game/effects/audio_manager.h"
#include "game/effects/effect_controller.h"
#include "game/game_scene_fixture.h"

namespace {

class BallManagerTest : public game_test::GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    startGame();
  }

  /// A ball of `num` in `state` lying still on the table at (x, z), listed as in play.
  Ball& place(std::int64_t num, BallState state, float x, float z) {
    // Numbers 0 and 1 have templates of their own; another number is looked up by its index in the
    // current level's window, and at() throws if that index lies outside the list.
    PlayController& play = controller();
    const BallTemplate& prefab = num == 0 ? play.universalBallPrb
                                 : num == 1
                                     ? play.boomBallPrb
                                     : play.balls.at(static_cast<std::size_t>(play.getCurrentNumIndex(num)));
    engine::GameObject& object = *scene.instantiate(prefab.name, &play.parent->transform());
    object.transform().set_position({x, prefab.worldHeight(), z});
    object.transform().set_local_scale(prefab.localScale);
    Ball& ball = *object.get_component<Ball>();
    ball.num = num;
    ball.state = state;
    // Instantiating does not list the ball, so it is added here; code that walks allBalls would
    // otherwise miss it.
    play.allBalls.push_back(&ball);
    return ball;
  }
  Ball& place(std::int64_t num, float x, float z) {
    return place(num, num == 0 ? BallState::UNIVERSAL : num == 1 ? BallState::BOOM : BallState::MOVE, x, z);
  }

  /// The contact-begin that `ball` receives from `other`.
  static void touch(Ball& ball, Ball& other) {
    // Only `ball` is told of the contact. A real collision reports to both sides, so a test that
    // wants that calls this twice with the arguments swapped.
    ball.game_object().send_contact_begin(engine::Contact{&other.game_object(), {}, {}, {}});
  }
  static BallManager& handlerOf(Ball& ball) { return *ball.game_object().get_component<BallManager>(); }

  /// The boom effects now showing.
  [[nodiscard]] int booms() const {
    return static_cast<int>(effectCopies(EffectController::Instance->boomPart).size());
  }
  [[nodiscard]] int knocks() const { return soundCount(AudioManager::Instance->ballToBallClip); }
};

TEST_F(BallManagerTest, TheContactRulesInTheirOrder) {
  enum class Outcome { Nothing, Merge, Explode };
  struct Case {
    const char* what;
    std::int64_t a;
    BallState aState;
    std::int64_t b;
    BallState bState;
    Outcome outcome;
  };
  const BallState M = BallState::MOVE, N = BallState::NEW, S = BallState::START, U = BallState::UNIVERSAL,
                  B = BallState::BOOM;
  // In each row A receives the contact from B, so the order matters: a universal touching a 16
  // makes it 32, while a 16 touching a universal does nothing. The same holds for boom, which
  // explodes only as the receiver.
  const std::vector<Case> cases{
      {"equal numbers", 8, M, 8, N, Outcome::Merge},
      {"different numbers", 8, M, 16, M, Outcome::Nothing},
      {"a waiting ball", 8, S, 8, M, Outcome::Nothing},
      {"touching a waiting ball", 8, M, 8, S, Outcome::Nothing},
      {"universal doubles an ordinary ball", 0, U, 16, M, Outcome::Merge},
      {"ordinary ball touching a universal", 16, M, 0, U, Outcome::Nothing},
      {"two universal balls", 0, U, 0, U, Outcome::Nothing},
      {"ordinary touching boom", 8, M, 1, B, Outcome::Nothing},
      {"universal touching boom", 0, U, 1, B, Outcome::Nothing},
      {"two boom balls", 1, B, 1, B, Outcome::Nothing},
      {"boom touching an ordinary ball", 1, B, 8, M, Outcome::Explode},
      {"boom touching a universal", 1, B, 0, U, Outcome::Explode},
  };
  for (const Case& c : cases) {
    Ball& a = place(c.a, c.aState, -1.0f, 0.0f);
    Ball& b = place(c.b, c.bState, 1.0f, 0.0f);
    // Both counts are read after the balls are placed, so that the differences below come from the
    // contact alone.
    const int balls = controller().canPlayBallNum;
    const int boomsBefore = booms();
    touch(a, b);
    // Losing canCompound marks A as spent at once, before it is destroyed, for merges and
    // explosions alike.
    EXPECT_EQ(a.canCompound, c.outcome == Outcome::Nothing) << c.what;
    EXPECT_EQ(b.num, c.outcome == Outcome::Merge ? (c.b * 2) : c.b) << c.what;
    EXPECT_EQ(booms() - boomsBefore, c.outcome == Outcome::Explode ? 1 : 0) << c.what;
    // A merge and an explosion each give the player one more ball to play.
    EXPECT_EQ(controller().canPlayBallNum - balls, c.outcome == Outcome::Nothing ? 0 : 1) << c.what;
    // The ticks may destroy A, which would leave the plain references dangling; a Ref turns false
    // instead.
    const engine::Ref<Ball> first = &a;
    const engine::Ref<Ball> second = &b;
    tick(2);
    EXPECT_EQ(static_cast<bool>(first), c.outcome == Outcome::Nothing)
        << c.what << ": A is gone after a merge or explosion";
    // B outlives even an explosion, which removes only the boom ball.
    EXPECT_TRUE(second) << c.what;
    // Balls still alive are retired, because the next case places its pair at the same two spots.
    // Merge needs frames to finish, hence the second tick.
    for (const engine::Ref<Ball>& ball : {first, second})
      if (ball) ball->Merge();
    tick(2);
  }
}

TEST_F(BallManagerTest, TwoEightsMergeIntoASixteenAtTheSurvivorsPlace) {
  Ball& absorbed = place(8, 0.5f, 1.0f);
  Ball& survivor = place(8, 1.2f, 1.6f);
  touch(absorbed, survivor);
  // The pair must count as one merge: the survivor, now 16, neither doubles again nor is spent by
  // the ball it has just absorbed.
  touch(survivor, absorbed);  // the second callback of the same contact
  EXPECT_EQ(survivor.num, 16);
  EXPECT_EQ(survivor.state, BallState::NEW);
  EXPECT_TRUE(survivor.canCompound);
  const BallTemplate& sixteen =
      controller().balls.at(static_cast<std::size_t>(controller().getCurrentNumIndex(16)));
  // x and z stay the survivor's own, while the height comes from the 16 template, so the grown
  // ball rests on the table and does not sink into it.
  EXPECT_EQ(survivor.transform().position(), glm::vec3(1.2f, sixteen.worldHeight(), 1.6f));
  EXPECT_EQ(survivor.transform().local_scale(), sixteen.localScale);
  tick(2);
  const auto& inPlay = controller().allBalls;
  // The survivor stays listed exactly once; a merge must not enter it again.
  EXPECT_EQ(std::count(inPlay.begin(), inPlay.end(), &survivor), 1);
  EXPECT_EQ(std::count_if(inPlay.begin(), inPlay.end(), [](const Ball* b) { return b->num == 8; }), 0)
      << "the absorbed ball has left the table";
}

TEST_F(BallManagerTest, TwoRollingEightsMergeOnTheTable) {
  Ball& resting = place(8, 0.0f, 1.0f);
  Ball& rolling = place(8, 0.0f, -1.0f);
  rolling.game_object().get_component<engine::Rigidbody>()->set_velocity({0.0f, 0.0f, 4.0f});
  // Which ball survives depends on whose contact is reported first, so either may become the 16.
  // The 120 frames only bound the wait.
  ASSERT_TRUE(tickUntil([&] { return resting.num == 16 || rolling.num == 16; }, 120)) << "no merge";
  tick(2);
  const auto& inPlay = controller().allBalls;
  EXPECT_EQ(std::count_if(inPlay.begin(), inPlay.end(), [](const Ball* b) { return b->num == 16; }), 1);
  EXPECT_EQ(std::count_if(inPlay.begin(), inPlay.end(), [](const Ball* b) { return b->num == 8; }), 0);
}

TEST_F(BallManagerTest, AKnockSoundsForSpeedsTowardsPlusXOrPlusZAboveTheMinimum) {
  struct Case {
    glm::vec3 velocity;
    bool knock;
  };
  // x and z are each compared with the minimum by themselves: (2, 0, 2) is about 2.83 long yet
  // silent, since neither part exceeds 2. Negative parts and the height count for nothing.
  for (const Case& c : std::vector<Case>{{{2.5f, 0.0f, 0.0f}, true},
                                         {{0.0f, 0.0f, 2.1f}, true},
                                         {{2.0f, 0.0f, 2.0f}, false},
                                         {{-5.0f, 0.0f, -5.0f}, false},
                                         {{0.0f, 9.0f, 0.0f}, false}}) {
    // The numbers differ, so the contact cannot merge the pair and the knock is tested alone.
    Ball& a = place(8, -1.0f, 0.0f);
    Ball& b = place(16, 1.0f, 0.0f);
    // The speed is written straight into the remembered value that the handler reads, with no tick
    // before the contact, as a physics step would overwrite it.
    handlerOf(a).velocityBeforePhysicsUpdate = c.velocity;
    const int before = knocks();
    touch(a, b);
    EXPECT_EQ(knocks() - before, c.knock ? 1 : 0)
        << c.velocity.x << ", " << c.velocity.y << ", " << c.velocity.z;
    a.Merge();
    b.Merge();
    tick(2);
  }
}

TEST_F(BallManagerTest, ContactsWithWallsOrWaitingBallsAreSilent) {
  Ball& a = place(8, -1.0f, 0.0f);
  // Fast enough in both x and z to knock against a ball in play, so the silence below is due to
  // what was touched.
  handlerOf(a).velocityBeforePhysicsUpdate = {5.0f, 0.0f, 5.0f};
  const int before = knocks();
  a.game_object().send_contact_begin(engine::Contact{scene.find("Table/WallFar"), {}, {}, {}});
  touch(a, *controller().currentBall->get_component<Ball>());
  EXPECT_EQ(knocks(), before);
  EXPECT_TRUE(a.canCompound);
}

TEST_F(BallManagerTest, TheVelocityIsRememberedBeforeEachPhysicsStep) {
  Ball& ball = place(8, 0.0f, -1.0f);
  ball.game_object().get_component<engine::Rigidbody>()->set_velocity({0.0f, 0.0f, 3.0f});
  tick(2);  // at least one physics step
  // The margin of 0.2 leaves room for the little speed a rolling ball may lose in the steps.
  EXPECT_NEAR(handlerOf(ball).velocityBeforePhysicsUpdate.z, 3.0f, 0.2f);
}

TEST_F(BallManagerTest, AnExplosionPushesEveryBallInTheTwoByTwoSquareForward) {
  Ball& boom = place(1, 0.0f, 1.0f);
  Ball& hit = place(8, 0.6f, 1.0f);
  struct Near {
    float x, z;
    bool pushed;
  };
  // The square reaches 1 either way from the boom ball at (0, 1), edges included: (-1, 0) is a
  // corner and is pushed, though it lies about 1.41 away. (1.1, 1) is only 0.5 from the ball that
  // was hit but 1.1 from the boom ball, so it is left alone.
  const std::vector<Near> around{{0.9f, 1.9f, true},  {-1.0f, 0.0f, true}, {1.1f, 1.0f, false},
                                 {0.0f, 2.5f, false}, {-0.5f, 0.2f, true}, {-1.2f, 1.9f, false}};
  std::vector<Ball*> others;
  for (const Near& n : around) others.push_back(&place(4, n.x, n.z));
  const int balls = controller().canPlayBallNum;
  touch(boom, hit);
  EXPECT_EQ(controller().canPlayBallNum, balls + 1);
  // The balls lay still, so velocity times mass is the impulse they received, the same 20 for
  // light and heavy balls. It must be read before a tick, while friction and collisions have not
  // yet changed the speeds.
  const auto pushOf = [](Ball& ball) {
    const auto& body = *ball.game_object().get_component<engine::Rigidbody>();
    return body.velocity() * body.mass();
  };
  EXPECT_NEAR(pushOf(hit).z, 20.0f, 1e-3f) << "the ball it hit";
  EXPECT_NEAR(pushOf(boom).z, 20.0f, 1e-3f) << "the boom ball itself";
  for (std::size_t i = 0; i < around.size(); ++i) {
    const glm::vec3 push = pushOf(*others[i]);
    EXPECT_NEAR(push.z, around[i].pushed ? 20.0f : 0.0f, 1e-3f) << around[i].x << ", " << around[i].z;
    EXPECT_NEAR(push.x, 0.0f, 1e-3f);
  }
  // The ball waiting to be played gets no push, so an explosion cannot set it rolling.
  EXPECT_NEAR(glm::length(pushOf(*controller().currentBall->get_component<Ball>())), 0.0f, 1e-3f)
      << "the waiting ball, far away";
  const engine::Ref<Ball> exploded = &boom;
  const engine::Ref<Ball> pushed = &hit;
  tick(2);
  EXPECT_FALSE(exploded) << "the boom ball is gone";
  EXPECT_TRUE(pushed);
}

}  // namespace
