/*
 * Checks that a game is restored from its saved text and that the text is rewritten as play goes
 * on. Tests build records, store them with a ball count and a level in the preferences, and only
 * then build the scene, which reads them. The balls found on the table are compared with the
 * records, and the log is searched for the errors that bad records must cause. Good records come
 * first, then the rewriting during play and the limits of the table, and last a table of bad texts
 * that must still leave a playable game.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/physics/rigidbody.h"
#include "engine/render/trail_renderer.h"
#include "game/ball/ball.h"
#include "game/ball/ball_ladder.h"
#include "game/game_scene_fixture.h"
#include "game/play/game_data.h"
#include "game/play/table_area.h"
#include "game/screens/text_manager.h"
#include "support/log_capture.h"

namespace {

// Resting heights of the game's own ball templates at `level`.
glm::vec3 onTable(std::int64_t num, float x, float z, int level = 1) {
  // The index of a number on the ladder depends on the level, so the same number can rest at a
  // different height at another level. The special numbers 0 and 1 are not looked up there and get
  // a fixed height.
  const std::vector<BallTemplate> templates = ball_templates();
  const float height = num > 1 ? templates.at(static_cast<std::size_t>(ladder::numIndexOf(num, level))).worldHeight()
                               : 0.32f;
  return {x, height, z};
}

// Builds a record as the game stores it: the number as text, and a state that follows from it. For
// example 16 gives "16" and MOVE, 0 gives UNIVERSAL and 1 gives BOOM.
BallData record(std::int64_t num, glm::vec3 at, glm::vec3 rotation = glm::vec3(0.0f)) {
  return BallData{{at.x, at.y, at.z}, {1.0, 1.0, 1.0}, {rotation.x, rotation.y, rotation.z},
                  std::to_string(num), num == 0 ? "UNIVERSAL" : num == 1 ? "BOOM" : "MOVE"};
}

// The ball that was waiting at the birth place when the record was written.
BallData waiting() { return BallData{{0.0, 0.3, -4.6}, {0.5, 0.5, 0.5}, {0.0, 0.0, 0.0}, "4", "START"}; }

// The store methods must be called before build or startGame, since the scene takes the saved game
// from the preferences when it starts.
class SavedGameTest : public game_test::GameSceneFixture {
 protected:
  void store(const std::vector<BallData>& balls, int count, int level = 1) {
    storeText(game_data_text(GameData{balls}), count, level);
  }
  // Takes the text as it is, so that tests can also store something that is not a valid record.
  void storeText(const std::string& text, int count, int level = 1) {
    prefs.set_string("gameData", text);
    prefs.set_int("canPlayBallNum", count);
    prefs.set_int("level", level);
  }
  /// The balls in play other than the one waiting to be shot.
  [[nodiscard]] std::vector<Ball*> tableBalls() {
    std::vector<Ball*> found;
    // Compared by address. With no ball waiting, currentBall holds null and no ball is left out.
    for (Ball* ball : controller().allBalls)
      if (&ball->game_object() != controller().currentBall.get()) found.push_back(ball);
    return found;
  }
  [[nodiscard]] const engine::Text* labelOf(const Ball& ball) const {
    return TextManager::Instance->labelTextOf(ball.game_object());
  }
  // Unreadable text gives an empty record, so a test fails on its size check instead of reading an
  // empty optional.
  [[nodiscard]] GameData storedGame() const {
    const auto data = read_game_data(prefs.get_string("gameData"));
    return data ? *data : GameData{};
  }
  /// Shoots the waiting ball straight ahead and waits for the next one; false when either failed.
  [[nodiscard]] bool shootAndReload() {
    // The next ball counts as loaded when one waits and the count has dropped by exactly one from
    // here.
    const int before = controller().canPlayBallNum;
    pointer(engine::PointerAction::Down, straightAhead());
    pointer(engine::PointerAction::Up, straightAhead());
    // A ball still waiting after the finger lifts means that no shot was made.
    if (controller().currentBall) return false;
    return tickUntil([&] { return controller().currentBall && controller().canPlayBallNum == before - 1; }, 120);
  }

  // A member, so it is already capturing when the test body builds the scene and the saved game is
  // read.
  test_support::LogCapture log;
};

TEST_F(SavedGameTest, ElevenRecordsRestoreTenBallsWhereTheyLayAndLeaveTwentyToPlay) {
  std::vector<BallData> balls;
  // The numbers run from 2 to 1024 in two rows of five. For i = 7 the ball is 256 at x = -2.4 +
  // 1.2 * 2 = 0 and z = 1.5.
  for (int i = 0; i < 10; ++i)
    balls.push_back(record(std::int64_t{2} << i, onTable(std::int64_t{2} << i, -2.4f + 1.2f * static_cast<float>(i % 5),
                                                        i < 5 ? -1.0f : 1.5f)));
  balls.push_back(waiting());
  // The stored count of 5 is meant to be overruled: ten balls on the table leave 30 - 10 = 20 to
  // play.
  store(balls, 5);
  build();
  tick();
  const std::vector<Ball*> restored = tableBalls();
  ASSERT_EQ(restored.size(), 10u);
  for (std::size_t i = 0; i < restored.size(); ++i) {
    const Ball& ball = *restored[i];
    EXPECT_EQ(std::to_string(ball.num), balls[i].num) << i;
    EXPECT_EQ(ball.state, BallState::MOVE) << i;
    const glm::vec3 at = ball.transform().position();
    // Exact equality holds because the record's doubles were widened from floats, and narrowing
    // them gives the same floats back.
    EXPECT_EQ(at, glm::vec3(static_cast<float>(balls[i].position[0]), static_cast<float>(balls[i].position[1]),
                            static_cast<float>(balls[i].position[2])))
        << i;
    ASSERT_NE(labelOf(ball), nullptr) << i;
    EXPECT_EQ(labelOf(ball)->text(), *ladder::numToText(ball.num)) << i;
  }
  EXPECT_EQ(controller().canPlayBallNum, 20);
  EXPECT_EQ(controller().ballNumText->text(), "20");
  // The first ball to shoot takes one from the count and rewrites the saved game, now with the ten
  // restored balls and the new one last.
  startGame();
  EXPECT_EQ(controller().canPlayBallNum, 19);
  EXPECT_EQ(controller().ballNumText->text(), "19");
  const GameData rewritten = storedGame();
  ASSERT_EQ(rewritten.balls.size(), 11u);
  EXPECT_EQ(rewritten.balls.back().state, "START");
  EXPECT_EQ(prefs.get_int("canPlayBallNum"), 19);
  EXPECT_FALSE(log.has_error("Saved game"));
}

// One stored game: how many balls lie on the table, the count stored with them and the count
// expected before the first new ball is taken.
struct CountCase {
  const char* name;
  int tableBalls;  // records besides the waiting ball
  int storedCount;
  int restoredCount;
};

class SavedBallCountTest : public SavedGameTest, public ::testing::WithParamInterface<CountCase> {};

// A stored count above 30 comes back as 30. Otherwise the count is 30 less the balls on the table,
// whatever was stored, so even the -1 of a lost game gives 28 with two balls.
TEST_P(SavedBallCountTest, TheCountFollowsTheRecordsUnlessTheStoredCountWasHigh) {
  const CountCase& c = GetParam();
  std::vector<BallData> balls;
  for (int i = 0; i < c.tableBalls; ++i) balls.push_back(record(8, onTable(8, -2.0f + 2.0f * static_cast<float>(i), 0.0f)));
  balls.push_back(waiting());
  store(balls, c.storedCount);
  build();
  tick();
  EXPECT_EQ(tableBalls().size(), static_cast<std::size_t>(c.tableBalls));
  EXPECT_EQ(controller().canPlayBallNum, c.restoredCount);
  startGame();
  EXPECT_EQ(controller().canPlayBallNum, c.restoredCount - 1) << "the first ball takes one";
}

// The counts 31 and 30 sit on either side of the limit: with the same two balls the first gives 30
// and the second 28.
INSTANTIATE_TEST_SUITE_P(Counts, SavedBallCountTest,
                         ::testing::Values(CountCase{"OnlyTheWaitingBall", 0, 29, 30},
                                           CountCase{"StoredAboveThirty", 2, 35, 30},
                                           CountCase{"StoredThirtyOne", 2, 31, 30},
                                           CountCase{"StoredThirty", 2, 30, 28},
                                           CountCase{"LostGame", 2, -1, 28}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SavedGameTest, SpecialBallsComeBackWithTheirStatesAndWithoutLabels) {
  store({record(0, onTable(0, -1.5f, 0.0f), {0.0f, 45.0f, 0.0f}), record(1, onTable(1, 1.5f, 0.0f)),
         record(16, onTable(16, 0.0f, 2.0f)), waiting()},
        20);
  build();
  tick();
  // The restored balls keep the order of the records, so the indexes below match the list above.
  const std::vector<Ball*> restored = tableBalls();
  ASSERT_EQ(restored.size(), 3u);
  EXPECT_EQ(restored[0]->num, 0);
  EXPECT_EQ(restored[0]->state, BallState::UNIVERSAL);
  EXPECT_EQ(restored[1]->num, 1);
  EXPECT_EQ(restored[1]->state, BallState::BOOM);
  EXPECT_TRUE(restored[1]->canCompound);
  EXPECT_EQ(labelOf(*restored[0]), nullptr);
  EXPECT_EQ(labelOf(*restored[1]), nullptr);
  EXPECT_NE(labelOf(*restored[2]), nullptr);
  EXPECT_NEAR(restored[0]->transform().local_euler_angles().y, 45.0f, 1e-3f);
  for (const Ball* ball : restored) {
    // A restored ball may roll across the table but not change its height.
    EXPECT_EQ(ball->game_object().get_component<engine::Rigidbody>()->freeze(), engine::Freeze::PositionY) << ball->num;
    EXPECT_FALSE(ball->game_object().get_component<engine::TrailRenderer>()->enabled()) << ball->num;
    EXPECT_EQ(ball->transform().parent(), &controller().parent->transform()) << ball->num;
  }
}

TEST_F(SavedGameTest, EachNewBallRewritesTheRecordOfTheBallsInPlay) {
  startGame();
  GameData data = storedGame();
  ASSERT_EQ(data.balls.size(), 1u);
  EXPECT_EQ(data.balls[0].state, "START");
  EXPECT_EQ(prefs.get_int("canPlayBallNum"), 29);
  // Held separately, because currentBall will point to the next ball once this one is shot.
  const engine::Ref<engine::GameObject> shot = controller().currentBall;
  ASSERT_TRUE(shootAndReload());
  data = storedGame();
  ASSERT_EQ(data.balls.size(), 2u);
  ASSERT_TRUE(shot);
  const engine::Transform& transform = shot->transform();
  // The record holds doubles and the transform floats. Widening a float is exact, so the vectors
  // can be compared for equality.
  const auto widened = [](glm::vec3 v) {
    return std::vector<double>{static_cast<double>(v.x), static_cast<double>(v.y), static_cast<double>(v.z)};
  };
  EXPECT_EQ(data.balls[0].state, "MOVE");
  EXPECT_EQ(data.balls[0].num, std::to_string(shot->get_component<Ball>()->num));
  EXPECT_EQ(data.balls[0].scale, widened(transform.local_scale()));
  EXPECT_EQ(data.balls[0].rotation, widened(transform.local_euler_angles()));
  EXPECT_EQ(data.balls[1].state, "START");
  EXPECT_EQ(prefs.get_int("canPlayBallNum"), 28);
}

TEST_F(SavedGameTest, RestoredBallsTakeTheHeightOfTheirTemplate) {
  const glm::vec3 floating{0.5f, 1.59f, 1.0f};  // a height no ball of the table rests at
  // Both heights are wrong for their balls. The restore must keep x and z from the record and take
  // y from the template of the ball.
  store({record(16, floating), record(0, {-1.5f, 0.9f, 0.0f}), waiting()}, 20);
  build();
  tick();
  const std::vector<Ball*> restored = tableBalls();
  ASSERT_EQ(restored.size(), 2u);
  EXPECT_EQ(restored[0]->transform().position(), onTable(16, floating.x, floating.z));
  EXPECT_NEAR(restored[1]->transform().position().y, controller().universalBallPrb.worldHeight(), 1e-6f);
  EXPECT_EQ(restored[1]->transform().position().x, -1.5f);
}

TEST_F(SavedGameTest, TheBallFlyingToTheTargetIsNotWritten) {
  startGame();
  pointer(engine::PointerAction::Down, straightAhead());
  pointer(engine::PointerAction::Up, straightAhead());
  ASSERT_FALSE(controller().currentBall);
  tick(45);  // the next ball is growing
  const std::int64_t half = controller().currentTargetNum / 2;
  // Creates a ball from a number and a state name, as a saved record would describe it. The result
  // may be null, so it is checked before use.
  const auto restored = [&](float x) {
    return controller().getBallByNum(half, "MOVE", onTable(half, x, 2.0f), glm::vec3(0.0f));
  };
  engine::GameObject* a = restored(-2.5f);
  engine::GameObject* b = restored(2.5f);
  ASSERT_TRUE(a && b);
  // Together these two calls play a merge of two halves: one ball is used up and the other becomes
  // the target and starts its flight.
  a->get_component<Ball>()->Merge();
  controller().updatePassiveObj(*b, controller().currentTargetNum);
  // The arrival of the next ball rewrites the saved game, and it must happen while the target's
  // flight is still going on, which the next assertion confirms.
  ASSERT_TRUE(tickUntil([&] { return static_cast<bool>(controller().currentBall); }, 60));
  ASSERT_TRUE(controller().levelChanging()) << "the next ball came during the flight";
  const GameData data = storedGame();
  ASSERT_EQ(data.balls.size(), 2u) << "the shot ball and the new ball to shoot";
  for (const BallData& ball : data.balls) EXPECT_NE(ball.num, std::to_string(controller().currentTargetNum));
}

TEST_F(SavedGameTest, TheTableAreaLiesWithinTheWallsAndNeedsAllOfThem) {
  GameScene& built = build();
  const std::optional<TableArea> area = table_area_of(built.table);
  ASSERT_TRUE(area);
  EXPECT_TRUE(area->contains(built.birthPlace.transform().position()));
  EXPECT_TRUE(area->contains(built.table.transform().position()));
  EXPECT_FALSE(area->contains(controller().targetPlace->transform().position())) << "beyond the far wall";
  for (const char* wall : {"WallLeft", "WallRight", "WallFar", "WallNear"}) {
    engine::GameObject& object = built.table.transform().find(wall)->game_object();
    const glm::vec3 centre = object.transform().position();
    // Uses the wall's x and z but the area's own lowest y, so the wall's height plays no part in
    // the result.
    EXPECT_FALSE(area->contains({centre.x, area->min.y, centre.z})) << wall;
    // An inactive wall counts as missing, and without it there is no area. It is switched on again
    // below so that the next wall is tested with the other three in place.
    object.set_active(false);
    EXPECT_FALSE(table_area_of(built.table)) << "open without " << wall;
    object.set_active(true);
  }
}

// ---- Bad saved games: each is skipped as far as it is bad, and the game goes on ----

struct BadCase {
  // Also used as the suffix of the test's name, so it must be unique and made of letters, digits
  // or underscores.
  const char* name;
  int level;
  /// The bad first record, followed by a good one and the waiting ball; none: `text` is stored.
  BallData (*badRecord)();
  std::string text;
  // Counted without the waiting ball.
  int restoredBalls;
  // The count before the first ball to shoot is taken, so the test expects one less after the
  // start.
  int ballsToPlay;
  const char* error;
};

// Spoils nothing but the number of an otherwise good record, so the number is the one reason left
// to skip it.
BallData badNum(const char* num) {
  BallData data = record(64, onTable(64, -1.5f, 1.0f));
  data.num = num;
  return data;
}

// The first message is for a single bad ball among others that are kept, the second for a text
// rejected as a whole.
constexpr const char* kSkipped = "Saved game: ball 0 skipped";
constexpr const char* kUnreadable = "Saved game unreadable";

// A rejected text restores nothing and leaves the full 30 to play. With one bad record and one
// good one, a single ball comes back but both records count, so 30 - 2 = 28 are left. The same
// holds for a number written without quotes, since the format keeps numbers as text. The limits of
// the number depend on the level: 8192 is too high at level 1, and 2 is too low at level 10.
const BadCase kBadCases[] = {
    {"NotJson", 1, nullptr, "garbage{", 0, 30, kUnreadable},
    {"NoBalls", 1, nullptr, R"({"balls":[]})", 0, 30, kUnreadable},
    {"AList", 1, nullptr, "[1,2]", 0, 30, kUnreadable},
    {"OverflowingNumber", 1, nullptr, R"({"balls":[{"position":[1e400,0,0]}]})", 0, 30, kUnreadable},
    {"NumberNotInAString", 1, nullptr,
     R"({"balls":[{"position":[-1,0.4,1],"rotation":[0,0,0],"num":4},)"
     R"({"position":[1,0.4,1],"rotation":[0,0,0],"num":"4"},{"num":"2","state":"START"}]})",
     1, 28, kSkipped},
    {"NotAPowerOfTwo", 1, [] { return badNum("6"); }, "", 1, 28, kSkipped},
    {"NegativeNum", 1, [] { return badNum("-2"); }, "", 1, 28, kSkipped},
    {"TextNum", 1, [] { return badNum("abc"); }, "", 1, 28, kSkipped},
    {"AboveTheWindow", 1, [] { return badNum("8192"); }, "", 1, 28, kSkipped},
    {"BelowTheWindow", 10, [] { return badNum("2"); }, "", 1, 28, kSkipped},
    {"TwoCoordinates", 1,
     [] {
       BallData data = record(8, onTable(8, 0.0f, 0.0f));
       // Leaves a position with x and y but no z.
       data.position.pop_back();
       return data;
     },
     "", 1, 28, kSkipped},
    {"BesideTheTable", 1, [] { return record(8, {50.0f, 0.33f, 0.0f}); }, "", 1, 28, kSkipped},
    {"BehindTheNearWall", 1, [] { return record(8, {0.0f, 0.33f, -7.0f}); }, "", 1, 28, kSkipped},
    {"UnderTheTable", 1, [] { return record(8, {0.0f, -1.0f, 0.0f}); }, "", 1, 28, kSkipped},
    {"HugeCoordinate", 1,
     [] {
       BallData data = record(8, onTable(8, 0.0f, 0.0f));
       // Fits in a double but is far beyond the range of a float, so it can be read from the text
       // and still not be used as a coordinate.
       data.position[2] = 1e300;
       return data;
     },
     "", 1, 28, kSkipped},
    {"HugeAngle", 1, [] { return record(8, onTable(8, 0.0f, 0.0f), {0.0f, 1e30f, 0.0f}); }, "", 1, 28, kSkipped},
};

class BadSavedGameTest : public SavedGameTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadSavedGameTest, LeavesAPlayableGameAtTheStoredLevel) {
  const BadCase& c = GetParam();
  // A case with a record function gets a full game: the bad ball first, then a good one at the
  // height for its level, then the waiting ball. Without one, the case's own text is stored
  // unchanged.
  const std::string text =
      c.badRecord ? game_data_text(GameData{{c.badRecord(), record(64, onTable(64, 1.5f, 1.0f, c.level)), waiting()}})
                  : c.text;
  // The stored count of 20 is not above 30, so the count expected afterwards comes from the
  // records.
  storeText(text, 20, c.level);
  startGame();
  EXPECT_TRUE(log.has_error(c.error)) << text;
  EXPECT_EQ(tableBalls().size(), static_cast<std::size_t>(c.restoredBalls));
  // startGame has already taken the first ball to shoot.
  EXPECT_EQ(controller().canPlayBallNum, c.ballsToPlay - 1);
  EXPECT_EQ(controller().level, c.level);
  // A full shot and reload shows that the game goes on after the error, beyond having started.
  EXPECT_TRUE(shootAndReload()) << "a shot after the restore";
}

INSTANTIATE_TEST_SUITE_P(Texts, BadSavedGameTest, ::testing::ValuesIn(kBadCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
