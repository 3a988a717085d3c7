/*
 * Runs the play controller through whole stretches of a game: the first frame, merges and combos,
 * the change of level, the end of the game, random draws, vibrations and red packet checks. Tests
 * place balls on the table and merge them directly, then advance frames, because announcements,
 * removals and the end sequence happen in later frames than the merge that causes them. Stored
 * preferences have to be written before the first frame, which reads them. Much of the checking
 * rests on two numbers: the target of a level, 2^(level + 5), and the count of balls left to play.
 */
#include "game/play/play_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "game/game_config_manager.h"
#include "game/play_fixture.h"

namespace {

using play_test::PlayFixture;

// Shifts a 64-bit one, since the target of level 46 is 2^51 and would not fit a 32-bit int.
std::int64_t pow2(int e) { return std::int64_t{1} << e; }

class PlayControllerTest : public PlayFixture {
 protected:
  // Compares addresses and reads nothing from the ball, so it can also be asked about one that a
  // merge has absorbed.
  bool listed(const Ball& ball) const {
    return std::find(controller->allBalls.begin(), controller->allBalls.end(), &ball) !=
           controller->allBalls.end();
  }
  // Needs a ball in currentBall: call it after startGame() and before a shot or a won level clears
  // the reference.
  Ball& waitingBall() const { return *controller->currentBall->get_component<Ball>(); }
  /// What the aiming controller does when the player starts to aim.
  void beginAim() const {
    controller->comboBalls.clear();
    controller->oldComboNum = 0;
  }
  int comboEffects() const { return effectCount("combo"); }
};

// Follows a game without stored data from the first frame, which sets up level, target and texts,
// to the moment the first ball is ready to shoot.
TEST_F(PlayControllerTest, FreshInstallHasItsFirstBallReadyOneSecondAfterTheFirstFrame) {
  makeController();
  EXPECT_EQ(PlayController::Instance.get(), controller);
  EXPECT_TRUE(prefs.has_key("newUserCreateTime"));
  ASSERT_NE(GameConfigManager::Instance(), nullptr);

  tick();
  // Read after the tick, so the second measured below starts at the first frame and not at the
  // controller's creation.
  const double firstFrame = clock.time();
  EXPECT_EQ(controller->level, 1);
  EXPECT_EQ(controller->currentTargetNum, 64);
  EXPECT_EQ(controller->canPlayBallNum, 30);
  EXPECT_EQ(controller->score, 0);
  EXPECT_EQ(controller->ballNumText->text(), "30");
  EXPECT_EQ(controller->scoreText->text(), "0");
  EXPECT_EQ(count(ui->calls, "playGuideAnim"), 1);

  ASSERT_TRUE(tickUntil([&] { return static_cast<bool>(controller->currentBall); }));
  EXPECT_NEAR(clock.time() - firstFrame, 1.0, 1e-9) << "0.7 s wait and 0.3 s growth";
  // Creating the waiting ball takes it from the count: 30 becomes 29 before anything is shot.
  EXPECT_EQ(controller->canPlayBallNum, 29);
  EXPECT_EQ(controller->ballNumText->text(), "29");
  ASSERT_EQ(controller->allBalls.size(), 1u);

  Ball& ball = waitingBall();
  EXPECT_EQ(controller->allBalls.front(), &ball);
  // A waiting ball is in state START and held in place, so nothing can push it before the shot.
  EXPECT_EQ(ball.state, BallState::START);
  EXPECT_TRUE(engine::frozen(ball.game_object().get_component<engine::Rigidbody>()->freeze(),
                             engine::Freeze::Position));
  // Level 1 draws from the four smallest sizes, 2^1 to 2^4.
  const std::set<std::int64_t> drawable{2, 4, 8, 16};
  EXPECT_TRUE(drawable.contains(ball.num)) << ball.num;
  // Templates are found by index, and getCurrentNumIndex() turns a ball's number into that index.
  const BallTemplate& prefab =
      controller->balls[static_cast<std::size_t>(controller->getCurrentNumIndex(ball.num))];
  EXPECT_NEAR(glm::distance(ball.transform().local_scale(), prefab.localScale), 0.0f, 1e-5f)
      << "grown to its size";
  EXPECT_EQ(labelText(ball.game_object()), *controller->getNumToText(ball.num));
  ASSERT_TRUE(controller->targetBall);
  EXPECT_EQ(labelText(*controller->targetBall), "64");
}

TEST_F(PlayControllerTest, StoredLevelIsReadWithinOneToFortySix) {
  struct Case {
    int stored;
    int level;
  };
  // Values outside the range move to the nearest end: 0 and -3 give 1, 47 gives 46. Level 12 has
  // the target 2^17 = 131072.
  for (const Case c : {Case{0, 1}, Case{-3, 1}, Case{12, 12}, Case{46, 46}, Case{47, 46}}) {
    prefs.set_int("level", c.stored);
    PlayController& play = makeController();
    tick();
    EXPECT_EQ(play.level, c.level) << "stored " << c.stored;
    EXPECT_EQ(play.currentTargetNum, pow2(c.level + 5)) << "stored " << c.stored;
    // Removes this controller and lets a frame pass before the next case makes its own.
    scene.destroy(play.game_object());
    tick();
  }
}

// Having showPrivacy set in the configuration is not enough for a prompt in the first frame;
// first_reg has to stay 0 as well.
TEST_F(PlayControllerTest, FirstFrameOffersNoPrivacyPromptBeforeAConfigurationIsDelivered) {
  GameConfig config;
  config.showPrivacy = true;
  KavoGames::Config::ConfigManager<GameConfig>::Instance().SetConfig(config);
  makeController();
  tick();
  EXPECT_EQ(count(ui->calls, "handlePrivacy"), 0) << "the loader offers it once it delivers";
  EXPECT_EQ(prefs.get_int("first_reg"), 0);
}

// The best score before a merge worth one point and after it: 0 rises to 1, 5 stays 5.
struct BestScoreCase {
  int storedMax;
  int expectedMax;
};

class MergeTest : public PlayControllerTest, public testing::WithParamInterface<BestScoreCase> {};

// The second ball given to merge() survives and takes the doubled number, while the first is
// absorbed. The checks cover what has to change together on the survivor: number, label, size,
// mass, height and material.
TEST_P(MergeTest, TwoTwosMakeAFourScoreAndGiveABallBack) {
  // Written before startGame(), so the game starts from the stored best score.
  prefs.set_int("maxScore", GetParam().storedMax);
  startGame();
  Ball& a = placeBall(2, glm::vec3(-1.0f, 0.5f, 2.0f));
  Ball& b = placeBall(2, glm::vec3(1.0f, 0.5f, 2.0f));
  const int before = controller->canPlayBallNum;

  merge(a, b);
  EXPECT_EQ(b.num, 4);
  EXPECT_EQ(b.state, BallState::NEW);
  EXPECT_TRUE(b.canCompound);
  EXPECT_EQ(controller->score, 1);
  // A merge turns two balls into one and hands one back to the player's count.
  EXPECT_EQ(controller->canPlayBallNum, before + 1);
  EXPECT_EQ(controller->ballNumText->text(), std::to_string(before + 1));
  EXPECT_EQ(prefs.get_int("Score"), 1);
  EXPECT_EQ(prefs.get_int("maxScore"), GetParam().expectedMax);
  EXPECT_EQ(controller->maxScoreText->text(), std::to_string(GetParam().expectedMax));
  EXPECT_EQ(labelText(b.game_object()), "4");

  // At level 1 the 2 has index 0 and the 4 index 1.
  const BallTemplate& four = controller->balls[1];
  // The height comes from the new template and replaces the 0.5 the ball was placed at, while x
  // stays where the ball was.
  EXPECT_FLOAT_EQ(b.transform().position().y, four.worldHeight());
  EXPECT_FLOAT_EQ(b.transform().position().x, 1.0f);
  EXPECT_FLOAT_EQ(b.game_object().get_component<engine::Rigidbody>()->mass(), four.mass);
  EXPECT_EQ(b.transform().local_scale(), four.localScale);
  const auto& materials = b.game_object().get_component<engine::MeshRenderer>()->materials();
  EXPECT_EQ(materials[0].name, "m1");
  EXPECT_EQ(materials[1].name, "m1") << "both halves of a ball alike";
  EXPECT_EQ(soundCount(audio->mergeClip), 1);
  ASSERT_EQ(effectCount("merge"), 1);
  EXPECT_EQ(lastEffectPosition("merge"), b.transform().position());

  // The absorbed ball leaves allBalls in a later frame, not inside the merge.
  tick();
  EXPECT_FALSE(listed(a));
  EXPECT_TRUE(listed(b));
}

INSTANTIATE_TEST_SUITE_P(BestScore, MergeTest, testing::Values(BestScoreCase{0, 1}, BestScoreCase{5, 5}),
                         [](const auto& info) {
                           // Gives test names such as StoredBest0; the suffix must be unique and
                           // made of letters, digits or underscores.
                           return "StoredBest" + std::to_string(info.param.storedMax);
                         });

// Chains three merges into the same ball, 2 + 2, 4 + 4 and 8 + 8, and checks after each whether a
// combo is announced. The picture follows the number of merges since the aim: 2, then 3.
TEST_F(PlayControllerTest, CombosAreAnnouncedFromTheSecondMergeAfterAnAim) {
  startGame();
  // Starts from an empty combo, so the merges below are the only ones counted.
  beginAim();
  Ball& a = placeBall(2, glm::vec3(-2.0f, 0.5f, 2.0f));
  Ball& b = placeBall(2, glm::vec3(-1.0f, 0.5f, 2.0f));
  Ball& c = placeBall(4, glm::vec3(0.0f, 0.5f, 2.0f));
  Ball& d = placeBall(8, glm::vec3(1.0f, 0.5f, 2.0f));

  merge(a, b);  // 4
  EXPECT_TRUE(b.scaleTweener.is_active()) << "the first merge pulses";
  // Announcements come with a frame, not within merge(), so each check needs a tick first.
  tick();
  EXPECT_EQ(comboEffects(), 0) << "one merge is no combo";

  merge(c, b);  // 8
  EXPECT_TRUE(b.scaleTweener.is_active()) << "the second merge still pulses";
  tick();
  ASSERT_EQ(comboEffects(), 1);
  EXPECT_EQ(comboPicture(), 2);
  EXPECT_EQ(lastEffectPosition("combo"), b.transform().position()) << "at the last merged ball";
  EXPECT_TRUE(GlobalSetting::isInCombo);
  tick(5);
  EXPECT_EQ(comboEffects(), 1) << "the same combo is announced once";

  // Ends the pulse of the earlier merge; otherwise the check below could not tell it from a new
  // one.
  b.scaleTweener.kill();
  merge(d, b);  // 16
  // The flag went up with the announcement one merge earlier and stays down until the next frame
  // announces again.
  EXPECT_FALSE(GlobalSetting::isInCombo) << "every merge clears it";
  EXPECT_FALSE(b.scaleTweener.is_active()) << "a merge right after an announcement does not pulse";
  tick();
  ASSERT_EQ(comboEffects(), 2);
  EXPECT_EQ(comboPicture(), 3);
  EXPECT_TRUE(labels->combo->active_self()) << "the banner shows the combo";
  EXPECT_EQ(soundCount(audio->comboClip), 2);
}

// Checks the peak, 1.3 times the template's size after 0.2 s, and the return to normal size.
TEST_F(PlayControllerTest, PulseGrowsTheBallByAThirdAndBack) {
  startGame();
  Ball& a = placeBall(2, glm::vec3(-1.0f, 0.5f, 2.0f));
  Ball& b = placeBall(2, glm::vec3(1.0f, 0.5f, 2.0f));
  merge(a, b);
  // The surviving ball is a 4 by now, so its normal size is that of template 1.
  const glm::vec3 size = controller->balls[1].localScale;
  tick(12);  // 0.2 s
  EXPECT_NEAR(b.transform().local_scale().x, 1.3f * size.x, 1e-3f);
  // 25 frames in all, about 0.417 s, by which time the ball is back at its size.
  tick(13);
  EXPECT_NEAR(b.transform().local_scale().x, size.x, 1e-3f);
}

/// Builds the target of `level` with two balls of half of it, next to balls of 2, 4 and a universal ball.
class LevelChangeTest : public PlayControllerTest {
 protected:
  // The plain pointers hold until the end sequence starts removing balls; a test that looks at
  // them later has to move them into Refs first. The label is a Ref from the start, because it
  // goes with the waiting ball during the merge.
  struct Table {
    Ball* two;
    Ball* four;
    Ball* universal;
    Ball* winner;
    engine::Ref<engine::GameObject> waitingLabel;
  };
  // Sets the level, starts the game and makes the winning merge, so the end sequence is already
  // under way when it returns. The preference still counts after makeController(), because the
  // level is read in the first frame.
  Table buildTarget(int level) {
    prefs.set_int("level", level);
    startGame();
    Table table{};
    // Has to be fetched before the merge, which clears currentBall at once.
    table.waitingLabel = labels->labelOf(*controller->currentBall);
    // Above level 40 two and four keep the null of Table{}, so tests at those levels must not use
    // them.
    if (level <= 40) {
      table.two = &placeBall(2, glm::vec3(-2.0f, 0.5f, 1.0f));
      table.four = &placeBall(4, glm::vec3(-1.0f, 0.5f, 1.0f));
    }
    table.universal = &placeBall(0, glm::vec3(2.0f, 0.5f, 1.0f));
    // Two halves make the target: at level 5 it is 2^10 = 1024, built from two balls of 512.
    const std::int64_t half = controller->currentTargetNum / 2;
    Ball& a = placeBall(half, glm::vec3(0.0f, 0.5f, 3.0f));
    table.winner = &placeBall(half, glm::vec3(1.0f, 0.5f, 3.0f));
    merge(a, *table.winner);
    return table;
  }
};

// The level to leave and whether its 2s fall out of the window when the next level begins.
struct LeaveCase {
  int level;
  bool twoRemoved;
};

class LeaveLevelTest : public LevelChangeTest, public testing::WithParamInterface<LeaveCase> {};

// Checks in two stages: first what the winning merge does at once, then, after the flight and with
// input open again, the state the next level starts from.
TEST_P(LeaveLevelTest, BuildingTheTargetPlaysTheEndSequenceAndMovesTheWindow) {
  const LeaveCase c = GetParam();
  makeController();
  Table table = buildTarget(c.level);
  const int afterMerge = controller->canPlayBallNum;  // the merge gave one back
  EXPECT_TRUE(GlobalSetting::isAchievement);
  EXPECT_TRUE(GlobalSetting::isStopOperation);
  EXPECT_FALSE(controller->currentBall) << "the waiting ball goes at once";
  EXPECT_EQ(controller->allBalls.size(), 5u) << "2, 4, universal, winner and the absorbed ball";
  EXPECT_EQ(controller->canPlayBallNum, afterMerge) << "without giving its ball back";
  ASSERT_TRUE(table.waitingLabel);
  EXPECT_TRUE(table.waitingLabel->destroying()) << "the waiting ball's label goes with it";
  // Its effect shows at the end: only one ball in state START may exist, so this request must not
  // add a second one.
  controller->generateFirstBall(0.0f);  // a shot just before: no ball may come during the level change
  EXPECT_EQ(effectCount("win"), 2);
  EXPECT_EQ(GlobalSetting::preloadCount, 1);
  EXPECT_EQ(prefs.get_int("currentLevelShootCount"), 0);
  EXPECT_EQ(controller->level, c.level) << "the level changes after the flight";
  EXPECT_EQ(prefs.get_int("level"), c.level + 1) << "but is stored at once, so a kill keeps it won";
  EXPECT_TRUE(engine::frozen(table.winner->game_object().get_component<engine::Rigidbody>()->freeze(),
                             engine::Freeze::All));
  const auto finish = events("FinishTarget");
  ASSERT_EQ(finish.size(), 1u);
  EXPECT_EQ(finish[0].parameters->at("target_num"), std::to_string(pow2(c.level + 5)));
  EXPECT_EQ(finish[0].parameters->at("level"), "1") << "the player level";
  // Collects the keys in the order they are iterated. A container sorted by key would fail here,
  // as it would put max_score second.
  std::vector<std::string> finishKeys;
  for (const auto& [key, value] : *finish[0].parameters) finishKeys.push_back(key);
  EXPECT_EQ(finishKeys, (std::vector<std::string>{"level", "target_num", "score", "max_score", "shootTimes",
                                                  "totalTimes"}))
      << "in the order the analytics services list them";

  // Refs turn null when their object is destroyed, so the balls can be tested after the sequence.
  // They are taken now, while all four still exist.
  engine::Ref<Ball> two = table.two;
  engine::Ref<Ball> four = table.four;
  engine::Ref<Ball> universal = table.universal;
  engine::Ref<Ball> winner = table.winner;
  ASSERT_TRUE(tickUntil([] { return !GlobalSetting::isStopOperation; }, 600));
  EXPECT_FALSE(GlobalSetting::isAchievement);
  EXPECT_EQ(controller->level, c.level + 1);
  EXPECT_EQ(prefs.get_int("level"), c.level + 1);
  EXPECT_EQ(controller->currentTargetNum, pow2(c.level + 6));
  ASSERT_TRUE(controller->targetBall);
  EXPECT_EQ(labelText(*controller->targetBall), *controller->getNumToText(pow2(c.level + 6)));
  EXPECT_FALSE(winner) << "the winning ball is consumed";
  EXPECT_FALSE(universal) << "special balls always fall below the window";
  EXPECT_EQ(static_cast<bool>(two), !c.twoRemoved);
  EXPECT_TRUE(four);
  ASSERT_TRUE(controller->currentBall) << "a new ball to shoot";
  EXPECT_EQ(std::count_if(controller->allBalls.begin(), controller->allBalls.end(),
                          [](const Ball* ball) { return ball->state == BallState::START; }),
            1)
      << "exactly one";
  // The universal ball goes in both cases, the 2 only when level 6 is left.
  const int removed = c.twoRemoved ? 2 : 1;
  // From level 5 the count ends one higher, 1 + 1 - 1, and from level 6 two higher, 1 + 2 - 1.
  EXPECT_EQ(controller->canPlayBallNum, afterMerge + 1 + removed - 1)
      << "winner and removed balls back, new ball taken";

  // Looked up after the change, because the index of a number depends on the current level.
  const BallTemplate& fourSize =
      controller->balls[static_cast<std::size_t>(controller->getCurrentNumIndex(4))];
  EXPECT_EQ(four->transform().local_scale(), fourSize.localScale) << "resized to the new window";
  EXPECT_NEAR(four->transform().position().y, fourSize.worldHeight(), 1e-5f);
  // The table shake must leave no offset behind.
  EXPECT_EQ(controller->tableTransform->transform().position(), glm::vec3(0.0f));
}

// Leaving level 5 removes nothing; leaving level 6 removes its smallest balls, the 2s.
INSTANTIATE_TEST_SUITE_P(Window, LeaveLevelTest, testing::Values(LeaveCase{5, false}, LeaveCase{6, true}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// Level 46 is the last one: winning it stores 46 again instead of 47 and asks for the same number,
// 2^51, about 2.25 * 10^15, shown as 2Q.
TEST_F(LevelChangeTest, LevelFortySixStaysWithANewTarget) {
  makeController();
  buildTarget(46);
  // Old and new target carry the same number, so only a Ref to the old object shows that it was
  // really replaced.
  engine::Ref<engine::GameObject> oldTarget = controller->targetBall;
  ASSERT_TRUE(tickUntil([] { return !GlobalSetting::isStopOperation; }, 600));
  EXPECT_EQ(controller->level, 46);
  EXPECT_EQ(prefs.get_int("level"), 46);
  EXPECT_EQ(controller->currentTargetNum, pow2(51));
  EXPECT_FALSE(oldTarget);
  ASSERT_TRUE(controller->targetBall);
  EXPECT_EQ(labelText(*controller->targetBall), "2Q");
  EXPECT_TRUE(controller->currentBall);
}

// Wins level 1 in the middle of the target ball's growth, when targetBall is still empty. Both the
// old target and the new one are then due in the same slot, and only the new one may remain.
TEST_F(LevelChangeTest, ATargetBuiltWhileTheTargetBallGrowsLeavesOnlyTheNextTarget) {
  makeController();
  tick();  // the first frame: the target ball starts to grow
  // Half of 64, so two balls of 32 win the level.
  const std::int64_t half = controller->currentTargetNum / 2;
  Ball& a = placeBall(half, glm::vec3(0.0f, 0.5f, 3.0f));
  Ball& b = placeBall(half, glm::vec3(1.0f, 0.5f, 3.0f));
  merge(a, b);  // two equal restored balls touching at launch
  ASSERT_FALSE(controller->targetBall) << "still growing";
  ASSERT_TRUE(tickUntil([] { return !GlobalSetting::isStopOperation; }, 600));
  // Looks in the slot itself, inactive children included, because a leftover target would not show
  // in the targetBall reference.
  std::vector<engine::GameObject*> inSlot;
  for (Ball* ball : controller->targetPlace->get_components_in_children<Ball>(true))
    if (!ball->game_object().destroying()) inSlot.push_back(&ball->game_object());
  ASSERT_EQ(inSlot.size(), 1u) << "the grown old target went with the end sequence";
  EXPECT_EQ(inSlot[0], controller->targetBall.get());
  EXPECT_EQ(labelText(*inSlot[0]), "128");
}

TEST_F(LevelChangeTest, AfterTheLevelChangeEveryBallSitsAtItsNewTemplatesHeight) {
  prefs.set_int("level", 6);  // leaving level 6 moves the window: every ball takes a smaller template
  makeController();
  startGame();
  // A shot just before the target: its next ball comes during the flight, so the end sequence
  // resizes the balls while the drops of the table shake still fall.
  Ball& shot = waitingBall();
  // Makes a shot by hand: the ball counts as moving and the waiting place is empty, without
  // pushing the ball.
  shot.state = BallState::MOVE;
  controller->currentBall = nullptr;
  controller->generateFirstBall(0.0f);
  // 45 frames are 0.75 s of the 1.0 s a new ball needs, so it is finished about 0.25 s into what
  // follows.
  tick(45);
  // Reads the level at the time of the call: the same lambda gives the old height while placing
  // balls and the new one after the change.
  const auto height = [this](std::int64_t num) {
    return controller->balls[static_cast<std::size_t>(controller->getCurrentNumIndex(num))].worldHeight();
  };
  // Three different numbers below the half of 1024, so none can merge with another; the formula
  // spreads them to x = -1.84, -0.72 and 3.12.
  for (const std::int64_t num : {8, 64, 256})
    placeBall(num, glm::vec3(-2.0f + 0.02f * num, height(num), 1.0f));
  const std::int64_t half = controller->currentTargetNum / 2;
  Ball& a = placeBall(half, glm::vec3(0.0f, height(half), 3.0f));
  Ball& b = placeBall(half, glm::vec3(1.5f, height(half), 3.0f));
  merge(a, b);
  ASSERT_TRUE(tickUntil([] { return !GlobalSetting::isStopOperation; }, 600));
  ASSERT_EQ(controller->level, 7);
  // Two more seconds, since input opens again before the last drops need to be over.
  tick(120);  // every drop has landed
  ASSERT_EQ(controller->allBalls.size(), 5u) << "the shot ball, 8, 64, 256 and the next ball to shoot";
  for (const Ball* ball : controller->allBalls)
    EXPECT_NEAR(ball->transform().position().y, height(ball->num), 1e-4f) << ball->num;
}

// The game is not lost when the count reaches 0, as the last ball is still waiting to be shot.
// Creating the ball after it takes the count to -1, and the next frame ends the game.
TEST_F(PlayControllerTest, GameOverComesOnceWhenTheBallAfterTheLastShotIsCreated) {
  openMilestones();
  startGame();
  controller->canPlayBallNum = 0;  // the waiting ball was the last one
  Ball& shot = waitingBall();
  shot.state = BallState::MOVE;
  controller->currentBall = nullptr;
  // The argument is the aim of the shot, and the new ball must take it over as its yaw.
  controller->generateFirstBall(30.0f);
  const double shotTime = clock.time();

  ASSERT_TRUE(tickUntil([&] { return GlobalSetting::isLose; }));
  EXPECT_NEAR(clock.time() - shotTime, 1.0 + play_test::kFrame, 1e-9)
      << "seen in the frame after the ball's creation";
  EXPECT_EQ(controller->canPlayBallNum, -1);
  ASSERT_TRUE(controller->currentBall);
  const BallTemplate& prefab =
      controller->balls[static_cast<std::size_t>(controller->getCurrentNumIndex(waitingBall().num))];
  // The template's position is an offset from the birth place, lowered by 0.3.
  const glm::vec3 birthSpot = prefab.position + birth->transform().position() - glm::vec3(0.0f, 0.3f, 0.0f);
  EXPECT_NEAR(controller->currentBall->transform().local_euler_angles().y, 30.0f, 1e-3f)
      << "turned to the last aim";
  // Two more seconds in which a repeated game-over would add a second event, sound or panel call.
  tick(120);
  EXPECT_NEAR(glm::distance(controller->currentBall->transform().position(), birthSpot), 0.0f, 1e-5f)
      << "the new ball stays at the birth place";
  const auto over = events("mlp_game_over");
  ASSERT_EQ(over.size(), 1u) << "the game-over runs once";
  EXPECT_EQ(over[0].parameters->at("level"), "1");
  EXPECT_FALSE(prefs.has_key("mlp_game_over")) << "a milestone sent every time leaves no marker";
  EXPECT_EQ(soundCount(audio->failClip), 1);
  EXPECT_EQ(count(ui->calls, "playLoseNormalPanelShow"), 1);
  EXPECT_TRUE(ui->losePanel->active_self());
}

// Draws 200 balls per level and collects the numbers, which have to be exactly four neighbouring
// powers of two.
TEST_F(PlayControllerTest, RandomBallsComeFromTheLevelsFourSizes) {
  PlayController& play = makeController();
  play.initBallAndMaterial();
  // Levels 4 and 5 lie on either side of the change of rule: up to 4 the smallest ball is 2^1,
  // above that 2^(level - 3), so level 5 starts at 4 and level 46 at 2^43.
  for (const int level : {1, 4, 5, 6, 10, 46}) {
    play.level = level;
    const int base = level <= 4 ? 1 : level - 3;
    std::set<std::int64_t> seen;
    for (int draw = 0; draw < 200; ++draw) {
      engine::GameObject* object = play.getRandomBallByProb();
      ASSERT_NE(object, nullptr);
      const std::int64_t num = object->get_component<Ball>()->num;
      seen.insert(num);
      const int index = play.getCurrentNumIndex(num);
      EXPECT_EQ(object->name(), "ball" + std::to_string(index)) << "level " << level;
      // A drawn ball comes at scale 1, not yet at its template's size.
      EXPECT_EQ(object->transform().local_scale(), glm::vec3(1.0f));
      EXPECT_EQ(object->transform().parent(), &play.parent->transform());
      EXPECT_EQ(object->get_component<engine::MeshRenderer>()->materials(), play.getMaterialByNum(num));
      scene.destroy(*object);
    }
    EXPECT_EQ(seen, (std::set<std::int64_t>{pow2(base), pow2(base + 1), pow2(base + 2), pow2(base + 3)}))
        << "level " << level;
    EXPECT_TRUE(play.allBalls.empty()) << "drawn balls are not listed";
    // One frame per level stays far below the 0.7 s wait for a first ball, so no waiting ball gets
    // into allBalls and upsets the check above.
    tick();
  }
}

// The draw covers 0 to 100 with both ends included, and its top value has to give a ball as well:
// the smallest of the level.
TEST_F(PlayControllerTest, ADrawOfOneHundredGivesTheSmallestBall) {
  PlayController& play = makeController();
  play.initBallAndMaterial();
  std::uint64_t seed = 0;
  // Looks for a seed whose first number is 100, which makes a rare draw repeatable.
  for (;; ++seed) {
    engine::Random::seed(seed);
    if (engine::Random::int_inclusive(0, 100) == 100) break;
  }
  for (const int level : {1, 12}) {
    play.level = level;
    // Seeded anew for each level, because the search and the previous draw have moved the
    // generator on.
    engine::Random::seed(seed);
    engine::GameObject* object = play.getRandomBallByProb();
    ASSERT_NE(object, nullptr);
    // Level 1 gives 2, level 12 gives 2^9 = 512.
    EXPECT_EQ(object->get_component<Ball>()->num, pow2(level <= 4 ? 1 : level - 3)) << "level " << level;
    const glm::vec3 expected =
        play.balls[static_cast<std::size_t>(play.getCurrentNumIndex(object->get_component<Ball>()->num))]
            .position +
        birth->transform().position() - glm::vec3(0.0f, 0.3f, 0.0f);
    EXPECT_EQ(object->transform().position(), expected);
  }
}

// The interval runs from the last accepted request, not the last one made: 0.25 is accepted
// although the dropped request at 0.125 is closer than 0.2 s.
TEST_F(PlayControllerTest, VibrationsLessThanAFifthOfASecondApartAreDropped) {
  PlayController& play = makeController();
  auto device = std::make_unique<LogVibrator>();
  // Bound before the move, because the controller takes over ownership and the test still has to
  // read the count.
  const LogVibrator& vibrator = *device;
  play.setVibrator(std::move(device));
  struct Step {
    double dt;     // game time advanced before the request
    int accepted;  // requests accepted so far
  };
  // Frame times 0, 0.125, 0.25, 0.375, 0.5, 0.75: accepted at 0, 0.25, 0.5 and 0.75.
  for (const Step s :
       {Step{0.0, 1}, Step{0.125, 1}, Step{0.125, 2}, Step{0.125, 2}, Step{0.125, 3}, Step{0.25, 4}}) {
    // Steps of an eighth are exact in binary, so the frame times carry no rounding error.
    scene.tick(s.dt, s.dt);
    play.vibrate();
    EXPECT_EQ(vibrator.count(), s.accepted) << "at " << clock.time();
  }
}

// counterLeft is what mergeCount holds after the last merge. A check sets it back to 0, so 5
// merges with a threshold of 2 check at 2 and 4 and leave 1.
struct RedPacketCase {
  bool switchMerge;
  bool firstRedShown;
  int merges;
  int checks;
  int counterLeft;
};

class MergeRedPacketTest : public PlayControllerTest, public testing::WithParamInterface<RedPacketCase> {};

TEST_P(MergeRedPacketTest, ChecksFollowTheThresholdOfTheFirstShowing) {
  const RedPacketCase c = GetParam();
  GameConfig config;
  config.switchMerge = c.switchMerge;
  config.firstShowRedEnvelopeNeedMergeCount = 2;
  config.mergeCountTriggerRedEnvelope = 3;
  KavoGames::Config::ConfigManager<GameConfig>::Instance().SetConfig(config);
  // Selects the threshold of 3; without the key the first-showing threshold of 2 applies.
  if (c.firstRedShown) prefs.set_int("First_Red_Show", 1);
  startGame();
  for (int m = 0; m < c.merges; ++m) {
    Ball& a = placeBall(2, glm::vec3(-1.0f, 0.5f, 2.0f));
    Ball& b = placeBall(2, glm::vec3(1.0f, 0.5f, 2.0f));
    merge(a, b);
    // This call does not count as a merge: five rounds leave mergeCount at 5 when nothing resets
    // it.
    b.Merge();
    tick();
  }
  EXPECT_EQ(redPacketChecks(), c.checks);
  // With switchMerge off the merges are still counted, but no check follows and so nothing resets
  // the counter.
  EXPECT_EQ(controller->mergeCount, c.counterLeft);
}

// Before the first showing every 2nd merge checks, after it every 3rd; shots drive them when switchMerge is
// off.
INSTANTIATE_TEST_SUITE_P(Thresholds, MergeRedPacketTest,
                         testing::Values(RedPacketCase{true, false, 5, 2, 1},
                                         RedPacketCase{true, true, 5, 1, 2},
                                         RedPacketCase{true, true, 6, 2, 0},
                                         RedPacketCase{false, false, 5, 0, 5}),
                         [](const auto& info) {
                           const RedPacketCase& c = info.param;
                           // The number of merges keeps the names apart: ByMergesShown5 and
                           // ByMergesShown6 differ in nothing else.
                           return std::string(c.switchMerge ? "ByMerges" : "ByShots") +
                                  (c.firstRedShown ? "Shown" : "New") + std::to_string(c.merges);
                         });

}  // namespace
