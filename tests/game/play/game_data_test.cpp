/*
 * Tests the saved game in its two stages. game_data_text and read_game_data turn a list of ball
 * records into JSON and back, refusing a text whose overall form is wrong. read_saved_ball then
 * judges one record at a time and gives either a ball or a problem text, so one bad record does
 * not cost the others.
 */
#include "game/play/game_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "support/log_capture.h"

namespace {

// Makes a record that is valid by default, so a case can spoil one value and be sure that it is
// the cause of the refusal.
BallData ball(std::string num, std::vector<double> position = {1.5, 0.25, -2.0},
              std::vector<double> rotation = {0.0, 90.0, 0.0}) {
  return BallData{std::move(position), {0.5, 0.5, 0.5}, std::move(rotation), std::move(num), "MOVE"};
}

TEST(GameDataTest, TextHasTheMembersInOrderWithNumbersAndStatesAsStrings) {
  const GameData data{{ball("64"), BallData{{0.0, 0.3, -4.6}, {1.0, 1.0, 1.0}, {0.0, 0.0, 0.0}, "2", "START"}}};
  EXPECT_EQ(game_data_text(data),
            R"({"balls":[{"position":[1.5,0.25,-2.0],"scale":[0.5,0.5,0.5],"rotation":[0.0,90.0,0.0],)"
            R"("num":"64","state":"MOVE"},{"position":[0.0,0.3,-4.6],"scale":[1.0,1.0,1.0],)"
            R"("rotation":[0.0,0.0,0.0],"num":"2","state":"START"}]})");
}

TEST(GameDataTest, TextReadsBackAsTheSameRecords) {
  // 2251799813685248 is 2 to the power 51, too big for 32 bits. The records with 0 and 1 cover the
  // two special balls beside the numbered ones.
  const GameData data{{ball("2251799813685248"), ball("0", {-2.5, 0.32, 5.75}), ball("1", {0.1, 0.2, 0.3})}};
  const std::optional<GameData> read = read_game_data(game_data_text(data));
  ASSERT_TRUE(read);
  ASSERT_EQ(read->balls.size(), data.balls.size());
  for (std::size_t i = 0; i < data.balls.size(); ++i) {
    // Exact equality is right here, because the JSON library writes doubles with enough digits to
    // read back the same value.
    EXPECT_EQ(read->balls[i].position, data.balls[i].position) << i;
    EXPECT_EQ(read->balls[i].scale, data.balls[i].scale) << i;
    EXPECT_EQ(read->balls[i].rotation, data.balls[i].rotation) << i;
    EXPECT_EQ(read->balls[i].num, data.balls[i].num) << i;
    EXPECT_EQ(read->balls[i].state, data.balls[i].state) << i;
  }
}

TEST(GameDataTest, TextsThatAreNoSavedGameAreRefusedWithAnError) {
  std::string many = R"({"balls":[)";
  // The loop runs up to and including the limit, so the list has one record too many. A comma goes
  // before each record but the first, which keeps the JSON well formed and leaves the count as the
  // reason for refusal.
  for (std::size_t i = 0; i <= kMaxGameDataBalls; ++i) many += std::string(i ? "," : "") + R"({"num":"2"})";
  many += "]}";
  // The digits alone fill the permitted size, and the JSON round them takes the text over it.
  const std::string huge = R"({"balls":[{"num":")" + std::string(kMaxGameDataTextSize, '2') + R"("}]})";
  // Covers broken JSON, valid JSON of the wrong shape, an empty ball list, a number too large for
  // a double (1e400), and the two texts over a limit.
  const std::vector<std::string> texts{"not json", R"({"balls":[)",  "[]",   "{}",
                                       R"({"balls":{}})", R"({"balls":[]})", "null", R"({"balls":[{"position":[1e400,0,0]}]})",
                                       many,              huge};
  for (const std::string& text : texts) {
    // A new capture for each text, so an error logged for an earlier one can't satisfy the check.
    test_support::LogCapture log;
    EXPECT_FALSE(read_game_data(text)) << text.substr(0, 80);
    EXPECT_TRUE(log.has_error("Saved game unreadable")) << text.substr(0, 80);
  }
}

TEST(GameDataTest, RecordsOfTheWrongFormKeepTheirPlaceAndAreRefusedOneByOne) {
  const std::optional<GameData> read = read_game_data(
      R"({"balls":[7,{"num":4,"position":[1,0.5,2],"rotation":[0,0,0]},)"
      R"({"num":"4","position":["a",0.5,2],"rotation":[0,0,0]},{"num":"4","position":[1,0.5,2],"rotation":[0,0,0]}]})");
  ASSERT_TRUE(read);
  // The bare 7 and the badly typed records still count, so the indexes below match the positions
  // in the text.
  ASSERT_EQ(read->balls.size(), 4u);
  EXPECT_FALSE(read_saved_ball(read->balls[0]).ball) << "a record that is not an object";
  EXPECT_FALSE(read_saved_ball(read->balls[1]).ball) << "a number that is not a string";
  EXPECT_FALSE(read_saved_ball(read->balls[2]).ball) << "a coordinate that is not a number";
  const SavedBallReading good = read_saved_ball(read->balls[3]);
  ASSERT_TRUE(good.ball) << good.problem;
  EXPECT_EQ(good.ball->num, 4);
  EXPECT_EQ(good.ball->position, glm::vec3(1.0f, 0.5f, 2.0f));
}

TEST(GameDataTest, BallRecordsAreCheckedBeforeABallIsMade) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    BallData record;
  };
  // Each record breaks one rule. 9223372036854775808 is 2 to the power 63, one more than a signed
  // 64-bit number can hold, and the far position is twice the permitted coordinate.
  const std::vector<Case> bad{
      {"not a power of two", ball("6")},
      {"negative", ball("-4")},
      {"empty", ball("")},
      {"not digits", ball("abc")},
      {"a fraction", ball("4.0")},
      {"a leading space", ball(" 4")},
      {"a plus sign", ball("+4")},
      {"hexadecimal", ball("0x10")},
      {"beyond 64 bits", ball("9223372036854775808")},
      {"two coordinates", ball("4", {1.0, 0.5})},
      {"no rotation", ball("4", {1.0, 0.5, 2.0}, {})},
      {"NaN position", ball("4", {nan, 0.5, 2.0})},
      {"infinite position", ball("4", {1.0, inf, 2.0})},
      {"huge position", ball("4", {1.0, 0.5, 1e300})},
      {"far position", ball("4", {1.0, 0.5, 2.0 * kMaxSavedCoordinate})},
      {"NaN angle", ball("4", {1.0, 0.5, 2.0}, {0.0, nan, 0.0})},
      {"huge angle", ball("4", {1.0, 0.5, 2.0}, {0.0, 0.0, 1e30})},
  };
  for (const Case& c : bad) {
    const SavedBallReading reading = read_saved_ball(c.record);
    EXPECT_FALSE(reading.ball) << c.what;
    // A refusal must also give its reason.
    EXPECT_FALSE(reading.problem.empty()) << c.what;
  }
  // The last record has a fourth coordinate of 99 and a fourth angle of 1e30. It is accepted, so
  // values after the first three are not checked, while the same 1e30 as a third angle is refused
  // above.
  const std::vector<BallData> good{ball("0"), ball("1"), ball("2"), ball("2251799813685248"),
                                   ball("4", {1.0, 0.5, 2.0, 99.0}, {360.0, 0.0, 0.0, 1e30})};
  for (const BallData& record : good) {
    const SavedBallReading reading = read_saved_ball(record);
    EXPECT_TRUE(reading.ball) << record.num << ": " << reading.problem;
  }
}

}  // namespace
