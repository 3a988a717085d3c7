/*
 * Checks the ways a game is begun again or carried on: restart and resurgence after a loss,
 * restart from the stop panel, and restart asked for during a level change. Most tests reach a
 * lost game through loseAt or a paused one through the stop button, tap a panel button and then
 * run time forward until the table is cleared and a new ball waits. The static flags of
 * GlobalSetting carry the lost and blocked states between the game and the tests. A restart asked
 * for during a level change is held back until the change has ended.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/progress_fixture.h"
#include "game/screens/ui_manager.h"

namespace {

using progress_test::ProgressFixture;

class RestartTest : public ProgressFixture {
 protected:
  /// A game at `level` with a few balls on the table, lost: the count went below zero.
  void loseAt(int level) {
    prefs.set_int("level", level);
    prefs.set_int("Score", 120);
    startGame();
    const std::int64_t small = std::int64_t{1} << controller().getMinPower();
    // With the waiting ball these two make three balls in play, the number that the test without a
    // ready video counts at its end.
    placeBall(small, -1.5f, 2.0f);
    placeBall(small * 4, 1.5f, 2.0f);
    // The loss is not declared here: the tick that follows lets the game's own check find the
    // negative count and open the panel.
    controller().canPlayBallNum = -1;
    tick();
    ASSERT_TRUE(GlobalSetting::isLose);
    ASSERT_TRUE(game->uiManager.losePanel->active_self());
  }
};

TEST_F(RestartTest, RestartStartsLevelOneKeepingPlayerLevelAndThemeNowAndAfterARelaunch) {
  // These values must be stored before loseAt starts the scene. They differ from what a new game
  // would have, so a restart that reset them would show.
  prefs.set_int("currentPlayerLevel", 4);
  prefs.set_int("sliderValue", 3);
  prefs.set_int("tableAndCameraMat", 2);
  prefs.set_int("maxScore", 500);
  prefs.set_int("totalShootNum", 77);
  loseAt(7);
  run(0.5);
  tap(named("Canvas/LosePanel/LosePanelAnim/RestartBtn"));
  EXPECT_FALSE(GlobalSetting::isLose);
  EXPECT_EQ(controller().score, 0);
  EXPECT_EQ(controller().scoreText->text(), "0");
  EXPECT_EQ(controller().level, 1);
  EXPECT_EQ(controller().currentTargetNum, 64);
  EXPECT_EQ(controller().canPlayBallNum, 30);
  EXPECT_EQ(controller().ballNumText->text(), "30");
  EXPECT_EQ(prefs.get_string("gameData"), "");
  EXPECT_EQ(prefs.get_int("Score"), 0);
  EXPECT_EQ(prefs.get_int("level"), 1);
  EXPECT_EQ(prefs.get_int("currentLevelShootCount"), 0);
  EXPECT_FALSE(controller().currentBall) << "the dying waiting ball cannot be shot";
  // Time for the old balls to go and the panel to close before the new ball comes.
  run(0.6);
  EXPECT_TRUE(tableBalls().empty()) << "the table is cleared";
  EXPECT_FALSE(game->uiManager.losePanel->active_self());
  ASSERT_TRUE(tickUntil([&] { return waitingBall() != nullptr; }, 120));
  // The restart gives 30 balls and the new waiting ball takes one of them.
  EXPECT_EQ(controller().canPlayBallNum, 29);
  ASSERT_EQ(targetBalls().size(), 1u);
  EXPECT_EQ(controller().currentTargetNum, 64);
  EXPECT_EQ(controller().currentPlayerLevel, 4);
  EXPECT_EQ(controller().levelSlider->value(), 3.0f);
  EXPECT_EQ(controller().currentTheme, 2);
  EXPECT_EQ(prefs.get_int("maxScore"), 500);
  EXPECT_EQ(prefs.get_int("totalShootNum"), 77);

  // A second scene built on the same preferences stands for a relaunch, and shows that the restart
  // was stored and not just applied to the running scene.
  engine::FrameClock launchClock;
  engine::Scene launch{launchClock};
  const GameScene relaunched = build_game_scene(launch);
  // The 70 frames let the first ball arrive, so the list can be checked for balls left over from
  // the lost table.
  for (int i = 0; i < 70; ++i) launch.tick(game_test::kFrame, game_test::kFrame);
  const PlayController& again = relaunched.playController;
  EXPECT_EQ(again.score, 0);
  EXPECT_EQ(again.scoreText->text(), "0");
  EXPECT_EQ(again.level, 1);
  EXPECT_EQ(again.currentPlayerLevel, 4);
  EXPECT_EQ(again.currentTheme, 2);
  EXPECT_EQ(again.allBalls.size(), 1u) << "only the new ball to shoot";
}

TEST_F(RestartTest, RestartFromTheStopPanelWithABallOnItsWayCreatesOnlyOneBall) {
  startGame();
  pointer(engine::PointerAction::Down, straightAhead());
  pointer(engine::PointerAction::Up, straightAhead());
  ASSERT_FALSE(controller().currentBall) << "shot";
  // Called while the ball after the shot is still due. If that ball were not dropped, it would
  // come as well as the one from the restart, and the count would fall below 29.
  controller().restartGame();
  run(2.0);
  EXPECT_EQ(tableBalls().size(), 1u);
  EXPECT_EQ(controller().allBalls.size(), 1u);
  EXPECT_EQ(controller().canPlayBallNum, 29);
}

TEST_F(RestartTest, RestartDuringTheLevelChangeWaitsForItsEnd) {
  startGame();
  // The flags are set by hand to imitate a level change without playing one.
  GlobalSetting::isAchievement = true;
  GlobalSetting::isStopOperation = true;
  // A marker value: as long as it reads 9 the restart has not run, since the restart stores 0.
  prefs.set_int("Score", 9);
  controller().restartGame();
  tick();
  EXPECT_EQ(prefs.get_int("Score"), 9) << "not yet";
  // With both flags down, the next tick must carry out the restart that was held back.
  GlobalSetting::isAchievement = false;
  GlobalSetting::isStopOperation = false;
  tick();
  EXPECT_EQ(prefs.get_int("Score"), 0);
  EXPECT_EQ(controller().level, 1);
}

TEST_F(RestartTest, ResurgenceContinuesTheSameLevelWithThirtyBallsAndOneTarget) {
  initAds();
  loseAt(12);
  // Read after the loss, because the resurgence must keep the score and player level of the lost
  // game, where a restart sets the score to 0.
  const int score = controller().score;
  const int playerLevel = controller().currentPlayerLevel;
  run(0.5);
  tap(named("Canvas/LosePanel/LosePanelAnim/ResurgenceBtn"));
  tick();
  EXPECT_FALSE(GlobalSetting::isLose);
  EXPECT_EQ(controller().canPlayBallNum, 30);
  run(0.6);
  EXPECT_TRUE(tableBalls().empty()) << "the table is cleared";
  EXPECT_FALSE(game->uiManager.losePanel->active_self());
  ASSERT_TRUE(tickUntil([&] { return waitingBall() != nullptr; }, 120));
  EXPECT_EQ(controller().level, 12);
  // 131072 for level 12. Level 1 has 64, or 2 to the power of 6, so in both cases the exponent is
  // the level plus 5.
  EXPECT_EQ(controller().currentTargetNum, std::int64_t{1} << 17);
  EXPECT_EQ(controller().score, score);
  EXPECT_EQ(controller().currentPlayerLevel, playerLevel);
  EXPECT_EQ(controller().canPlayBallNum, 29);
  ASSERT_EQ(targetBalls().size(), 1u) << "exactly one target ball";
}

TEST_F(RestartTest, WithoutAReadyVideoResurgenceDoesNothing) {
  initAds();
  setAdReady(false);
  loseAt(3);
  controller().resurgence();
  run(0.5);
  EXPECT_TRUE(GlobalSetting::isLose);
  EXPECT_TRUE(game->uiManager.losePanel->active_self());
  EXPECT_EQ(controller().canPlayBallNum, -1);
  EXPECT_EQ(tableBalls().size(), 3u) << "the lost table stays";
}

TEST_F(RestartTest, WhileTheStopPanelShowsTheGameStandsStillButThePanelMoves) {
  startGame();
  // A reference of its own to the ball, because currentBall lets go of it when it is shot.
  const engine::Ref<engine::GameObject> shot = controller().currentBall;
  pointer(engine::PointerAction::Down, straightAhead());
  pointer(engine::PointerAction::Up, straightAhead());
  tick(5);
  ASSERT_TRUE(shot);
  ASSERT_FALSE(controller().currentBall);
  tap(game->uiManager.stopBtn->game_object());
  ASSERT_TRUE(game->uiManager.stopPanel->active_self());
  const glm::vec3 rolling = shot->transform().position();
  // This count loses the game as soon as the check runs, so the pause must hold that check back as
  // well as the balls.
  controller().canPlayBallNum = -1;
  // Far longer than the next ball needs: after the pause, 1.1 s is enough for it to come.
  run(3.0);
  EXPECT_EQ(shot->transform().position(), rolling) << "the shot ball stands";
  EXPECT_FALSE(controller().currentBall) << "no next ball comes";
  EXPECT_FALSE(GlobalSetting::isLose) << "no game is lost under the pause";
  EXPECT_FALSE(game->uiManager.losePanel->active_self());
  // Full scale proves that the panel's own animation ran on while the table stood still.
  EXPECT_NEAR(game->uiManager.stopPanelAnimObj->transform().local_scale().x, 1.0f, 1e-4f)
      << "the panel popped in";

  tap(named("Canvas/StopPanel/StopPanelAnim/ContinueBtn"));
  run(1.1);
  EXPECT_NE(shot->transform().position(), rolling) << "the shot ball rolls on";
  EXPECT_TRUE(controller().currentBall) << "the next ball came";
  EXPECT_TRUE(GlobalSetting::isLose) << "the game-over check runs again";
  EXPECT_FALSE(game->uiManager.stopPanel->active_self());
}

TEST_F(RestartTest, RestartOnTheStopPanelDuringTheLevelChangeRunsOnceItEnds) {
  startGame();
  // Turning a ball of half the target into the target starts the level change without a shot.
  Ball& half = placeBall(controller().currentTargetNum / 2, 0.0f, 3.0f);
  controller().updatePassiveObj(half.game_object(), controller().currentTargetNum);
  ASSERT_TRUE(controller().levelChanging());
  tap(game->uiManager.stopBtn->game_object());
  // Gives the panel time to pop in before its button is tapped.
  run(0.5);
  tap(named("Canvas/StopPanel/StopPanelAnim/RestartBtn"));
  ASSERT_TRUE(tickUntil([&] { return !controller().levelChanging(); }, 600)) << "the level change ran on";
  // One more tick after the end of the change, for the restart that was waiting on it.
  tick();
  EXPECT_EQ(controller().level, 1);
  EXPECT_EQ(prefs.get_int("level"), 1);
  EXPECT_FALSE(game->uiManager.stopPanel->active_self());
}

TEST_F(RestartTest, ContinueOnTheStopPanelHidesIt) {
  startGame();
  tap(game->uiManager.stopBtn->game_object());
  ASSERT_TRUE(game->uiManager.stopPanel->active_self());
  run(0.5);
  const int buttonSounds = soundCount("Sounds/button");
  tap(named("Canvas/StopPanel/StopPanelAnim/ContinueBtn"));
  EXPECT_EQ(soundCount("Sounds/button"), buttonSounds + 1);
  run(0.5);
  EXPECT_FALSE(game->uiManager.stopPanel->active_self());
}

}  // namespace
