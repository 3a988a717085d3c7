// What a lost game shows: the lose card's score and best score in the player's language, and a
// ball count that stops at 0 (the count goes below 0 inside, which is how the loss is noticed).

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/text.h"
#include "game/play_fixture.h"
#include "game/ui_test_support.h"

namespace {

struct LoseCase {
  const char* language;
  int score;
  int best;
  const char* scoreLine;
  const char* bestLine;
};

class LoseCardTest : public play_test::PlayFixture, public ::testing::WithParamInterface<LoseCase> {
 protected:
  // The last ball is shot: the next one taken is one too many, and the game is lost.
  void loseAfterTheLastShot() {
    startGame();
    controller->canPlayBallNum = 0;
    controller->currentBall->get_component<Ball>()->state = BallState::MOVE;
    controller->currentBall = nullptr;
    controller->generateFirstBall(0.0f);
    ASSERT_TRUE(tickUntil([] { return GlobalSetting::isLose; }));
  }

  ui_test::LanguageScope language{GetParam().language};
};

TEST_P(LoseCardTest, TheCardShowsTheScoreAndTheBestAndTheCountStopsAtZero) {
  const LoseCase& c = GetParam();
  prefs.set_int("Score", c.score);
  prefs.set_int("maxScore", c.best);
  makeController();
  engine::Text& score = scene.create("LoseScore").add_component<engine::Text>();
  engine::Text& best = scene.create("LoseBest").add_component<engine::Text>();
  ui->loseScore = &score;
  ui->loseBest = &best;

  loseAfterTheLastShot();
  ASSERT_EQ(controller->canPlayBallNum, -1);
  EXPECT_EQ(controller->ballNumText->text(), "0") << "never a negative count on screen";
  EXPECT_EQ(score.text(), c.scoreLine);
  EXPECT_EQ(best.text(), c.bestLine);
  EXPECT_TRUE(ui->losePanel->active_self());
}

INSTANTIATE_TEST_SUITE_P(Languages, LoseCardTest,
                         ::testing::Values(LoseCase{"zh-Hans", 12, 40, "得分 12", "最高分 40"},
                                           LoseCase{"en", 12, 40, "Score 12", "Best 40"},
                                           LoseCase{"en", 0, 0, "Score 0", "Best 0"},
                                           LoseCase{"zh-Hans", 2500, 2500, "得分 2500", "最高分 2500"}));

}  // namespace
