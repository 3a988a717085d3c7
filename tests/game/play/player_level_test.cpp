/*
 * Plays a game scene to check what merges do to the player level: they fill a slider, and the
 * merge that fills it raises the level, stores it and opens the level panel. Stored values are
 * written to the preferences before the scene starts; mergeTwos then supplies the merges, and run
 * or tick lets time pass. Results are read back from the controller, the UI manager, the
 * preferences and the analytics log. The later tests follow the open panel: its delayed continue
 * button, the blocked aim, a level change still running behind it and the new theme.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/line_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "game/play/move_manager.h"
#include "game/progress_fixture.h"
#include "game/screens/panel_animation.h"
#include "game/screens/ui_manager.h"

namespace {

using progress_test::ProgressFixture;

class PlayerLevelTest : public ProgressFixture {
 protected:
  // Read from the live slider, so the tests ask for as many merges as the scene needs instead of a
  // fixed number. The scene must have been started first.
  [[nodiscard]] int sliderMax() { return static_cast<int>(controller().levelSlider->max_value()); }
  [[nodiscard]] engine::GameObject& levelPanel() { return *controller().levelPanel; }
};

TEST_F(PlayerLevelTest, TheFirstFrameShowsTheStoredPlayerLevelAndSlider) {
  struct Case {
    int storedLevel, storedSlider, level;
  };
  // A stored level of 0 or -2 shows as level 1, while 7 stays 7. The next-level text is one
  // higher, so the second case shows "7" and "8" with the slider at 3.
  for (const Case c : {Case{0, 0, 1}, Case{7, 3, 7}, Case{-2, 0, 1}}) {
    prefs.set_int("currentPlayerLevel", c.storedLevel);
    prefs.set_int("sliderValue", c.storedSlider);
    // A second scene with its own clock, built after the preferences are written, stands for a
    // fresh launch. A single tick must be enough to show the stored values.
    engine::FrameClock launchClock;
    engine::Scene launch{launchClock};
    const GameScene relaunched = build_game_scene(launch);
    launch.tick(game_test::kFrame, game_test::kFrame);
    const PlayController& play = relaunched.playController;
    EXPECT_EQ(play.currentPlayerLevel, c.level) << "stored " << c.storedLevel;
    EXPECT_EQ(play.playerLevelText->text(), std::to_string(c.level));
    EXPECT_EQ(play.playerNextLevelText->text(), std::to_string(c.level + 1));
    EXPECT_EQ(play.levelSlider->value(), static_cast<float>(c.storedSlider));
  }
}

TEST_F(PlayerLevelTest, TheLastMergeOfTheSliderRaisesThePlayerLevelAndOpensThePanel) {
  // Stored before the start so that the max_score of the LevelUp event can be compared with a
  // known number below.
  prefs.set_int("maxScore", 50);
  startGame();
  const int m = sliderMax();
  ASSERT_GT(m, 1);
  // One merge short of full: the slider is stored at m - 1, but the level stays 1 and the panel
  // stays closed. The assertion above makes sure that this is at least one merge.
  mergeTwos(m - 1);
  EXPECT_EQ(controller().currentPlayerLevel, 1);
  EXPECT_EQ(prefs.get_int("sliderValue"), m - 1);
  EXPECT_FALSE(levelPanel().active_self());

  // The counter is static and may not start at zero, so the test compares the difference across
  // the merge.
  const int preloads = GlobalSetting::preloadCount;
  mergeTwos(1);
  EXPECT_EQ(controller().currentPlayerLevel, 2);
  EXPECT_EQ(prefs.get_int("currentPlayerLevel"), 2);
  EXPECT_EQ(prefs.get_int("sliderValue"), 0) << "the full slider starts again";
  EXPECT_EQ(controller().levelSlider->value(), 0.0f);
  EXPECT_EQ(controller().playerLevelText->text(), "2");
  EXPECT_EQ(controller().playerNextLevelText->text(), "3");
  EXPECT_EQ(GlobalSetting::preloadCount, preloads + 1);
  ASSERT_TRUE(levelPanel().active_self());
  EXPECT_EQ(controller().levelDataText->text(), "2");
  EXPECT_EQ(controller().levelScoreText->text(), std::to_string(controller().score));
  EXPECT_TRUE(controller().nativeAd->active_self());
  EXPECT_EQ(levelPanel().get_component<PanelAnimation>()->current(), "LevelAnimation1");

  const auto levelUp = analytics->events("LevelUp");
  ASSERT_EQ(levelUp.size(), 1u);
  ASSERT_TRUE(levelUp[0].parameters.has_value());
  const auto& parameters = *levelUp[0].parameters;
  EXPECT_EQ(parameters.at("level"), "2");
  EXPECT_EQ(parameters.at("score"), std::to_string(controller().score));
  EXPECT_EQ(parameters.at("max_score"), "50");
  // Comparing vectors checks the order as well as the names of the parameters, and that there are
  // no others.
  std::vector<std::string> keys;
  for (const auto& [key, value] : parameters) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"level", "score", "max_score"})) << "in the order they were added";
}

TEST_F(PlayerLevelTest, ThePanelShowsTheNativeAdAndItsContinueButtonAfterTheDelay) {
  initAds();
  startGame();
  mergeTwos(sliderMax());
  UIManager& ui = game->uiManager;
  EXPECT_TRUE(KavoGames::ad::AdManager::Instance()->isShowingNative);
  EXPECT_FALSE(ui.levelContinueBtn->game_object().active_self()) << "the continue button waits";
  // The two runs bracket the delay: at 1.5 s the button is still hidden, at 2.1 s it shows.
  run(1.5);
  EXPECT_FALSE(ui.levelContinueBtn->game_object().active_self());
  run(0.6);
  EXPECT_TRUE(ui.levelContinueBtn->game_object().active_in_hierarchy()) << "shown 2 s after the panel opened";
}

TEST_F(PlayerLevelTest, TouchesOnTheOpenPanelDoNotAim) {
  startGame();
  mergeTwos(sliderMax());
  ASSERT_TRUE(levelPanel().active_self());
  const glm::vec2 table = straightAhead();
  pointer(engine::PointerAction::Down, table);
  pointer(engine::PointerAction::Move, table + glm::vec2(200.0f, 0.0f));
  EXPECT_FALSE(game->moveManager.Line->enabled()) << "no aim began under the panel";
  // Remembered before the finger lifts, because that is the moment a shot would take this ball
  // away.
  const Ball* waiting = waitingBall();
  pointer(engine::PointerAction::Up, table + glm::vec2(200.0f, 0.0f));
  EXPECT_EQ(waitingBall(), waiting) << "no shot";
}

TEST_F(PlayerLevelTest, ContinueDuringTheLevelChangeLeavesShootingBlockedUntilItEnds) {
  startGame();
  mergeTwos(sliderMax() - 1);
  // Raising a ball of half the target to the target gives one merge that does two things: it fills
  // the last step of the slider and starts the level change. The panel is then open while the
  // change still runs.
  Ball& half = placeBall(controller().currentTargetNum / 2, 0.0f, 3.0f);
  controller().updatePassiveObj(half.game_object(), controller().currentTargetNum);
  ASSERT_TRUE(levelPanel().active_self()) << "the target's merge filled the slider";
  ASSERT_TRUE(controller().levelChanging());
  run(2.1);
  ASSERT_TRUE(controller().levelChanging()) << "the winning ball's flight and the shake take longer";
  tap(game->uiManager.levelContinueBtn->game_object());
  ASSERT_EQ(levelPanel().get_component<PanelAnimation>()->current(), "LevelHide");
  // The frame limit keeps a level change that does not end from hanging the test; the assertion
  // after the loop then fails instead.
  for (int frame = 0; controller().levelChanging() && frame < 600; ++frame) {
    ASSERT_TRUE(GlobalSetting::isStopOperation) << "a shot now would bring a second ball to shoot";
    tick();
  }
  ASSERT_FALSE(controller().levelChanging());
  EXPECT_FALSE(GlobalSetting::isStopOperation) << "the level change gives the aim back";
  ASSERT_TRUE(waitingBall());
  // Two more seconds give a surplus ball time to appear before the balls in the START state are
  // counted.
  run(2.0);
  EXPECT_EQ(std::count_if(controller().allBalls.begin(), controller().allBalls.end(),
                          [](const Ball* ball) { return ball->state == BallState::START; }),
            1);
}

TEST_F(PlayerLevelTest, ContinueChangesTheThemeAndClosesThePanelAfterHalfASecond) {
  initAds();
  startGame();
  mergeTwos(sliderMax());
  run(2.1);
  const int buttonSounds = soundCount("Sounds/button");
  tap(game->uiManager.levelContinueBtn->game_object());
  EXPECT_EQ(soundCount("Sounds/button"), buttonSounds + 1);
  EXPECT_EQ(prefs.get_int("tableAndCameraMat"), controller().currentTheme);
  EXPECT_FALSE(KavoGames::ad::AdManager::Instance()->isShowingNative);
  EXPECT_EQ(levelPanel().get_component<PanelAnimation>()->current(), "LevelHide");
  tap(game->uiManager.levelContinueBtn->game_object());
  EXPECT_EQ(soundCount("Sounds/button"), buttonSounds + 1) << "a second tap while it hides does nothing";
  // At 0.4 s the hiding panel is still active and at 0.6 s it is gone, which brackets the half
  // second.
  run(0.4);
  EXPECT_TRUE(levelPanel().active_self());
  run(0.2);
  EXPECT_FALSE(levelPanel().active_self());
  EXPECT_FALSE(controller().nativeAd->active_self());

  // Every theme can be drawn, the current one included.
  std::vector<bool> drawn(controller().bgImages.size() + 1, false);
  for (int i = 0; i < 100; ++i) {
    controller().changeTableAndBG();
    // Themes count from 1, so the vector has one entry more than there are backgrounds and entry 0
    // is not checked. at() throws if a theme number lies outside that range.
    drawn.at(static_cast<std::size_t>(controller().currentTheme)) = true;
  }
  for (std::size_t theme = 1; theme < drawn.size(); ++theme) EXPECT_TRUE(drawn[theme]) << "theme " << theme;
}

}  // namespace
