/*
 * Drives aiming and shooting through simulated pointer events and checks what a press, a drag and
 * a release do to the aim, the waiting ball and the shot counters. SetUp starts a game, so a
 * fixture test begins with a ball in controller().currentBall; a shot empties that reference and
 * the next ball fills it again some frames later. Tests that shoot repeatedly therefore tick until
 * waiting() is set before they press again. Configuration, preferences and captured log lines
 * carry the remaining state between the tests and the game.
 */
#include "game/play/move_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/line_renderer.h"
#include "engine/render/trail_renderer.h"
#include "game/ball/ball.h"
#include "game/effects/effect_controller.h"
#include "game/game_scene_fixture.h"
#include "game/redpacket/red_packet_check.h"
#include "support/log_capture.h"

namespace {

using engine::PointerAction;

class MoveManagerTest : public game_test::GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    startGame();
  }

  MoveManager& aim() { return game->moveManager; }
  [[nodiscard]] engine::GameObject* waiting() { return controller().currentBall.get(); }
  // Folds the yaw so it can be compared with the signed yAngle: a yaw of 305 degrees reads as -55.
  [[nodiscard]] float yawOf(const engine::GameObject& object) const {
    return fold_aim_angle(object.transform().local_euler_angles().y);
  }

  /// Presses straight ahead, drags by `drags` (fractions of the screen width, a frame each) and
  /// lifts the finger at `release`, or where the drag ended.
  void aimAndRelease(const std::vector<float>& drags, std::optional<glm::vec2> release = std::nullopt) {
    glm::vec2 at = straightAhead();
    pointer(PointerAction::Down, at);
    for (float drag : drags) {
      // Drags add up, because each one moves on from the last position: {-0.1, -0.1, -0.05} ends a
      // quarter of the screen left of the press.
      at.x += drag * aim().screenWidth;
      pointer(PointerAction::Move, at);
    }
    // A release elsewhere sends no Move first, so the Up event alone carries the new position.
    pointer(PointerAction::Up, release.value_or(at));
  }
  /// Shoots straight ahead and waits for the next ball.
  void shoot() {
    aimAndRelease({});
    // ASSERT macros return from shoot() only; a calling loop goes on with its next statement after
    // a failure here.
    ASSERT_EQ(waiting(), nullptr) << "the release did not shoot";
    ASSERT_TRUE(tickUntil([this] { return waiting() != nullptr; }));
  }
  /// The play field's asks for a red packet so far.
  [[nodiscard]] int redPacketChecks() const {
    int asked = 0;
    // Adds 1 for each line equal to the whole check text. The capture spans the test, so tests
    // with several cases compare differences.
    for (const std::string& line : log.lines(engine::LogType::Message)) asked += line == kRedPacketCheckLine;
    return asked;
  }

  test_support::LogCapture log;
};

// Angles up to 90 pass unchanged, those up to 180 stop at the right side, and anything beyond
// counts as a left turn: 180.5 gives -90, 271 gives 271 - 360 = -89.
TEST(FoldAimAngle, FoldsTurnsPastTheSidesOntoTheSides) {
  struct Case {
    float degrees;
    float folded;
  };
  for (const Case& c : std::vector<Case>{{0, 0},
                                         {45, 45},
                                         {90, 90},
                                         {90.5f, 90},
                                         {180, 90},
                                         {180.5f, -90},
                                         {270, -90},
                                         {271, -89},
                                         {359, -1}})
    EXPECT_FLOAT_EQ(fold_aim_angle(c.degrees), c.folded) << c.degrees;
}

TEST_F(MoveManagerTest, APressAimsAtTheTableUnderThePointer) {
  engine::GameObject& ball = *waiting();
  const glm::vec3 from = ball.transform().position();
  // Equal offsets of 2 in x and z put the touched point at atan2(2, 2) = 45 degrees from the ball,
  // on the table plane y = 0.
  const glm::vec3 touched{from.x + 2.0f, 0.0f, from.z + 2.0f};
  pointer(PointerAction::Down, screenOf(touched));
  EXPECT_NEAR(aim().yAngle, 45.0f, 0.5f);
  EXPECT_NEAR(yawOf(ball), 45.0f, 0.5f);
  EXPECT_TRUE(aim().Line->enabled());
  EXPECT_NEAR(aim().Line->position(0).y, aim().transform().position().y + 0.15f, 1e-4f)
      << "line starts over the muzzle";
}

TEST_F(MoveManagerTest, ADragOfHalfTheScreenTurnsTheAimBy110DegreesClampedAt90) {
  struct Case {
    std::vector<float> drags;
    float angle;
  };
  // Half a screen is 110 degrees, so a full width is 220. {-0.25, 0.5} gives -55 + 110 = 55, three
  // short drags give -22 - 22 - 11 = -55, and 0.5 alone would give 110 but stops at 90.
  for (const Case& c : std::vector<Case>{
           {{0.5f}, 90.0f}, {{-0.25f, 0.5f}, 55.0f}, {{-0.5f}, -90.0f}, {{-0.1f, -0.1f, -0.05f}, -55.0f}}) {
    // Pressing straight ahead brings the aim back to 0, so a case does not inherit the angle of
    // the one before.
    glm::vec2 at = straightAhead();
    pointer(PointerAction::Down, at);
    for (float drag : c.drags) {
      at.x += drag * aim().screenWidth;
      pointer(PointerAction::Move, at);
    }
    EXPECT_NEAR(aim().yAngle, c.angle, 0.05f) << "after " << c.drags.size() << " drags";
    EXPECT_NEAR(yawOf(*waiting()), c.angle, 0.05f);
    EXPECT_NEAR(yawOf(*aim().birthSprite), c.angle, 0.05f) << "the marker turns with the aim";
    pointer(PointerAction::Up, at);
    // The release above shot the ball, and the next case dereferences waiting() again.
    ASSERT_TRUE(tickUntil([this] { return waiting() != nullptr; }));
  }
}

TEST_F(MoveManagerTest, TheNextBallComesTurnedToTheLastAim) {
  aimAndRelease({0.1f});
  // A drag of 0.1 turns the aim by 22 degrees; the value is copied before the wait for the next
  // ball.
  const float shotAngle = aim().yAngle;
  ASSERT_TRUE(tickUntil([this] { return waiting() != nullptr; }));
  EXPECT_NEAR(yawOf(*waiting()), shotAngle, 0.05f);
}

TEST_F(MoveManagerTest, TheShotPushesTheBallAlongItsForwardAndReleasesItsHeightOnly) {
  // Taken before the shot, because the release clears currentBall while the ball itself lives on.
  engine::GameObject& ball = *waiting();
  auto* body = ball.get_component<engine::Rigidbody>();
  ASSERT_NE(body, nullptr);
  aimAndRelease({0.1f});
  const float angle = glm::radians(aim().yAngle);
  // Yaw 0 points along +z, so x takes the sine and z the cosine. The speed is 30 divided by the
  // mass: a heavier ball leaves more slowly.
  const glm::vec3 expected = glm::vec3(std::sin(angle), 0.0f, std::cos(angle)) * (30.0f / body->mass());
  EXPECT_NEAR(body->velocity().x, expected.x, 1e-3f);
  EXPECT_NEAR(body->velocity().z, expected.z, 1e-3f);
  // Equality, not a bit test: after the shot the height is the one thing still held, and x and z
  // are free.
  EXPECT_EQ(body->freeze(), engine::Freeze::PositionY);
  const Ball& shot = *ball.get_component<Ball>();
  EXPECT_EQ(shot.state, BallState::MOVE);
  EXPECT_TRUE(shot.canCompound);
  EXPECT_EQ(waiting(), nullptr);
  EXPECT_FALSE(aim().Line->enabled());
  EXPECT_EQ(controller().totalShootNum, 1);
  EXPECT_EQ(prefs.get_int("totalShootNum"), 1);
  EXPECT_EQ(prefs.get_int("currentLevelShootCount"), 1);
  const auto fires = effectCopies(EffectController::Instance->firePart);
  ASSERT_EQ(fires.size(), 1u);
  EXPECT_EQ(fires.back()->transform().position(), aim().transform().position()) << "fired at the muzzle";

  EXPECT_NE(ball.get_component<engine::TrailRenderer>(), nullptr);
  tick(27);  // 0.45 s
  EXPECT_NE(ball.get_component<engine::TrailRenderer>(), nullptr) << "the trail stays for 0.5 s";
  // 27 + 4 = 31 frames are about 0.517 s, so the two checks enclose the 0.5 s limit.
  tick(4);
  EXPECT_EQ(ball.get_component<engine::TrailRenderer>(), nullptr) << "the trail goes after 0.5 s";
}

TEST_F(MoveManagerTest, OnlyAReleaseOffTheInterfaceShoots) {
  const glm::vec2 table = straightAhead();
  const glm::vec2 button = straightAhead(5.0f);
  blocker(button);
  const glm::vec2 label = straightAhead(1.5f);
  // Passed as "text", this element must let a press and a release through, unlike the button
  // above.
  blocker(label, "text", {100.0f, 100.0f});

  aimAndRelease({}, button);
  EXPECT_NE(waiting(), nullptr) << "released over an interface element";
  EXPECT_TRUE(aim().Line->enabled()) << "the aim goes on";
  // A press and release without any Move between them is enough to shoot.
  pointer(PointerAction::Down, table);
  pointer(PointerAction::Up, table);
  ASSERT_EQ(waiting(), nullptr) << "released over the table";
  ASSERT_TRUE(tickUntil([this] { return waiting() != nullptr; }));

  pointer(PointerAction::Down, button);
  EXPECT_FALSE(aim().Line->enabled()) << "a press on an interface element does not aim";
  // The press on the button started no aim, so this Move has to start one by itself.
  pointer(PointerAction::Move, table);
  EXPECT_TRUE(aim().Line->enabled()) << "the aim begins once the finger is over the table";
  pointer(PointerAction::Up, table);
  ASSERT_EQ(waiting(), nullptr) << "a press begun on an element, lifted over the table";
  ASSERT_TRUE(tickUntil([this] { return waiting() != nullptr; }));

  pointer(PointerAction::Down, label);
  pointer(PointerAction::Up, label);
  EXPECT_EQ(waiting(), nullptr) << "a floating number label counts as the table";
}

TEST_F(MoveManagerTest, InputIsIgnoredWhileOperationIsStopped) {
  // The press comes before the stop, so an aim is already under way when the flag rises; the drag
  // of 0.2 would otherwise turn it by 44 degrees.
  glm::vec2 at = straightAhead();
  pointer(PointerAction::Down, at);
  GlobalSetting::isStopOperation = true;
  at.x += 0.2f * aim().screenWidth;
  pointer(PointerAction::Move, at);
  pointer(PointerAction::Up, at);
  EXPECT_NEAR(aim().yAngle, 0.0f, 0.05f) << "no drag";
  EXPECT_NE(waiting(), nullptr) << "no shot during the level change";
  EXPECT_EQ(controller().totalShootNum, 0);
}

TEST_F(MoveManagerTest, StartingAnAimEmptiesTheCombo) {
  // Leftovers of an earlier combo. The press alone must clear both fields, without a Move or an
  // Up.
  controller().comboBalls.push_back(waiting());
  controller().oldComboNum = 3;
  pointer(PointerAction::Down, straightAhead());
  EXPECT_TRUE(controller().comboBalls.empty());
  EXPECT_EQ(controller().oldComboNum, 0);
}

// Of the tried shot numbers 4, 25, 40 and 51 must stay silent too, which the final comparison of
// the whole list proves.
TEST_F(MoveManagerTest, MilestonesAtShots5To50ButNot40) {
  GameConfig milestonesOn;
  milestonesOn.OpenMLP = true;
  KavoGames::Config::ConfigManager<GameConfig>::Instance().SetConfig(milestonesOn);
  std::vector<int> milestones;
  for (int shots : {4, 5, 10, 15, 20, 25, 30, 40, 50, 51}) {
    // One short of the wanted number, because the shot itself raises the counter.
    controller().totalShootNum = shots - 1;
    const std::size_t before = analytics->calls_of("TalkingData").size();
    shoot();
    const auto calls = analytics->calls_of("TalkingData");
    for (std::size_t i = before; i < calls.size(); ++i) {
      const KavoGames::Tracking::AnalyticsCall& call = calls[i];
      // Skips calls that are not milestone events; rfind with position 0 matches at the start of
      // the name only.
      if (call.method != "OnEvent" || call.args.front().rfind("mlp_", 0) != 0) continue;
      EXPECT_FALSE(call.parameters.has_value());
      milestones.push_back(shots);
      EXPECT_EQ(call.args.front(), "mlp_new_user_shoot_" + std::to_string(shots));
      EXPECT_FALSE(prefs.has_key(call.args.front())) << "sent every time, so no marker";
    }
  }
  EXPECT_EQ(milestones, (std::vector<int>{5, 10, 15, 20, 30, 50}));
}

TEST_F(MoveManagerTest, AdsPreloadEveryNthShotUnlessNIsZeroOrLess) {
  struct Case {
    int n;
    int preloads;  // in shots 1 ... 6
  };
  // With n = 3 shots 3 and 6 preload, with n = 1 all six do, and n = 7 is not reached within six
  // shots.
  for (const Case& c : std::vector<Case>{{3, 2}, {1, 6}, {0, 0}, {-2, 0}, {7, 0}}) {
    GameConfig config;
    config.preLoadAdNeedShootBallNum = c.n;
    KavoGames::Config::ConfigManager<GameConfig>::Instance().SetConfig(config);
    // One game runs through all cases, so both counters go back to 0 for the shots to count from 1
    // again.
    controller().totalShootNum = 0;
    GlobalSetting::preloadCount = 0;
    for (int shot = 0; shot < 6; ++shot) shoot();
    EXPECT_EQ(GlobalSetting::preloadCount, c.preloads) << "n = " << c.n;
  }
}

// With switchMerge on, shots never ask. The case of four shots and two checks also shows that a
// check does not itself switch to the later threshold: shots 2 and 4 both ask.
TEST_F(MoveManagerTest, ShotsAskForARedPacketOnlyWhenMergesDoNot) {
  struct Case {
    bool switchMerge;
    bool shownBefore;
    int shots;
    int checks;
  };
  // Thresholds: 2 shots before the first showing, then every 3.
  for (const Case& c : std::vector<Case>{{true, false, 4, 0},
                                         {false, false, 1, 0},
                                         {false, false, 2, 1},
                                         {false, false, 4, 2},
                                         {false, true, 2, 0},
                                         {false, true, 3, 1}}) {
    GameConfig config;
    config.switchMerge = c.switchMerge;
    config.firstShowRedEnvelopeNeedShootCount = 2;
    config.shootCountTriggerRedEnvelope = 3;
    config.firstShowRedEnvelopeNeedMergeCount = 1000;  // merges of the shot balls ask no one here
    config.mergeCountTriggerRedEnvelope = 1000;
    KavoGames::Config::ConfigManager<GameConfig>::Instance().SetConfig(config);
    if (c.shownBefore)
      prefs.set_string("First_Red_Show", "1");
    else
      prefs.delete_key("First_Red_Show");
    aim().shootTriggerRedEnvelopeNum = 0;
    const int before = redPacketChecks();
    for (int shot = 0; shot < c.shots; ++shot) shoot();
    // Gives the check of the last shot time to run, since it comes only after a wait.
    tick(60);
    EXPECT_EQ(redPacketChecks() - before, c.checks) << "switchMerge " << c.switchMerge << ", shown before "
                                                       << c.shownBefore << ", " << c.shots << " shots";
  }
}

TEST_F(MoveManagerTest, TheRedPacketCheckWaitsTheConfiguredTimeAndLogs) {
  GameConfig config;
  config.switchMerge = false;
  config.shootCountTriggerRedEnvelope = 1;
  config.showRedEnvelopeWaitTime = 0.5f;
  KavoGames::Config::ConfigManager<GameConfig>::Instance().SetConfig(config);
  // Marks the first showing as done, so the threshold of 1 set above applies to the very first
  // shot.
  prefs.set_string("First_Red_Show", "1");
  int logged = 0;
  const auto subscription = engine::Log::subscribe([&logged](const engine::LogRecord& record) {
    if (record.condition == "检查红包") ++logged;
  });
  // Not shoot(), which would let frames pass until the next ball and so run past the wait being
  // measured.
  aimAndRelease({});
  tick(27);
  EXPECT_EQ(redPacketChecks(), 0) << "asked before the wait";
  // The counter keeps its value during the wait and returns to 0 when the check runs.
  EXPECT_EQ(aim().shootTriggerRedEnvelopeNum, 1);
  // 32 frames in all, about 0.533 s, just past the configured 0.5 s.
  tick(5);
  EXPECT_EQ(redPacketChecks(), 1);
  EXPECT_EQ(aim().shootTriggerRedEnvelopeNum, 0);
  EXPECT_EQ(logged, 1);
  // The subscriber holds a reference to the local counter, so it has to go before the test
  // returns.
  engine::Log::unsubscribe(subscription);
}

}  // namespace
