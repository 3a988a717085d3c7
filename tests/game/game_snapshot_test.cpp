/*
 * Checks the two descriptions made of a running game: the JSON snapshot and the one-line progress
 * text. The snapshot test starts a game, compares the keys and values with the live objects, then
 * shows the lose panel and takes a second snapshot to see the change. The progress test sets the
 * controller's fields by hand after build(), so its numbers depend on no play.
 */
#include "game/game_snapshot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ball/ball.h"
#include "game/game_scene_fixture.h"
#include "game/screens/ui_manager.h"

namespace {

using GameSnapshotTest = game_test::GameSceneFixture;

TEST_F(GameSnapshotTest, TheGamesKeysInOrderWithEveryBallInPlay) {
  startGame();
  // The ordered kind keeps keys as they were inserted. The plain json type sorts them, and the
  // order could not be checked.
  nlohmann::ordered_json snapshot;
  // Put in beforehand to show that the game's keys are added after what the object already holds.
  snapshot["frame"] = 1;
  add_game_snapshot(snapshot, *game);
  std::vector<std::string> keys;
  for (const auto& item : snapshot.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"frame", "level", "currentTargetNum", "canPlayBallNum", "score",
                                            "isLose", "isAchievement", "isStopOperation", "mergeCount",
                                            "balls", "panels", "currentPlayerLevel", "sliderValue",
                                            "sliderMax", "theme", "redpacket", "wheel"}));
  std::vector<std::string> redKeys;
  for (const auto& item : snapshot["redpacket"].items()) redKeys.push_back(item.key());
  EXPECT_EQ(redKeys, (std::vector<std::string>{"initialized", "loggedIn", "playerId", "balance", "cashLimit",
                                               "pending", "openAllCount", "openCount", "closeCount", "windows"}));
  EXPECT_EQ(snapshot["redpacket"]["windows"],
            (nlohmann::ordered_json{{"waitOpen", false}, {"haveOpen", false}, {"haveOne", false},
                                    {"cashTips", false}, {"fillInfo", false}, {"subInfo", false},
                                    {"cashRecord", false}}))
      << "every window hidden before the manager is initialised";
  // Comparing the dumped text checks key order, values and number form all at once.
  EXPECT_EQ(snapshot["wheel"].dump(),
            R"({"started":false,"freeDrawNum":0,"surplusDrawNum":0,"rewardNum":0,"totalRewardNum":100,)"
            R"("totalSignCount":0,"isSign":false,"tasks":[],"windowOpen":false,"spinning":false,)"
            R"("lastLandedIndex":-1})")
      << "the wheel's keys in order, idle before its start-up state";
  EXPECT_EQ(snapshot["level"], 1);
  EXPECT_EQ(snapshot["currentTargetNum"], 64);
  EXPECT_EQ(snapshot["canPlayBallNum"], 29);
  EXPECT_EQ(snapshot["isLose"], false);
  const Ball& waiting = *controller().currentBall->get_component<Ball>();
  // Just after the start the waiting ball is the one ball in play.
  ASSERT_EQ(snapshot["balls"].size(), 1u);
  const auto& entry = snapshot["balls"][0];
  EXPECT_EQ(entry["num"], waiting.num);
  EXPECT_EQ(entry["state"], "START");
  const glm::vec3 at = waiting.transform().position();
  // Index 2 is z. The tolerance allows for a small difference between the written number and the
  // float position.
  EXPECT_NEAR(entry["position"][2].get<double>(), at.z, 1e-4);
  EXPECT_EQ(snapshot["panels"].dump(),
            R"({"losePanel":false,"stopPanel":false,"levelPanel":false,"privacyCanvas":false})");

  EXPECT_EQ(snapshot["currentPlayerLevel"], 1);
  EXPECT_EQ(snapshot["sliderValue"], 0);
  // Read from the live slider rather than fixed here, and cast because the snapshot is compared as
  // a whole number.
  EXPECT_EQ(snapshot["sliderMax"], static_cast<int>(controller().levelSlider->max_value()));
  EXPECT_EQ(snapshot["theme"], 1);

  game->uiManager.playLoseNormalPanelShow();
  // A fresh object, so the value checked below can't be left over from the first snapshot.
  nlohmann::ordered_json lost;
  add_game_snapshot(lost, *game);
  EXPECT_EQ(lost["panels"]["losePanel"], true);
}

TEST_F(GameSnapshotTest, TheProgressTextNamesLevelTargetBallsScoreAndRedPacketMerges) {
  build();
  controller().level = 3;
  controller().currentTargetNum = 256;
  controller().canPlayBallNum = 12;
  // Each field has a different value, so two swapped fields would show in the text.
  controller().score = 40;
  controller().mergeCount = 2;
  EXPECT_EQ(game_progress_text(controller()), "level 3 target 256 balls 12 score 40 redPacketMerges 2");
}

}  // namespace
