/*
 * Checks the arithmetic that turns a ball's number, a power of two, into its label, its material,
 * its place in a level's window and the outcome of a draw. The cases are plain value tables with
 * no scene, so a failure points at a single function and input.
 */
#include "game/ball/ball_ladder.h"

#include <gtest/gtest.h>

#include "game/ball/ball_state.h"

namespace {

constexpr std::int64_t pow2(int e) { return std::int64_t{1} << e; }

TEST(BallLadderTest, TextsOfNumbers) {
  struct Case {
    std::int64_t num;
    std::optional<std::string> text;
  };
  for (const Case& c : {Case{2, "2"}, Case{64, "64"}, Case{2048, "2048"}, Case{4096, "4K"}, Case{pow2(19), "512K"},
                        Case{pow2(20), "1M"}, Case{pow2(21), "2M"}, Case{pow2(30), "1B"}, Case{pow2(40), "1T"},
                        Case{pow2(51), "2Q"}, Case{pow2(59), "512Q"}, Case{pow2(60), std::nullopt}}) {
    EXPECT_EQ(ladder::numToText(c.num), c.text) << c.num;
  }
}

TEST(BallLadderTest, MaterialPairsRepeatAbove2048) {
  const auto table = ladder::ballAndMaterialTable();
  struct Case {
    std::int64_t num;
    int pair;
  };
  // Above 2048 the pairs go round in tens from 1 to 10: 4096 = 2^12 is back at pair 1, and 2^21
  // and 2^51 both land on 10. Pair 0 belongs to 2.
  for (const Case c : {Case{2, 0}, Case{4, 1}, Case{1024, 9}, Case{2048, 10}, Case{4096, 1}, Case{pow2(20), 9},
                       Case{pow2(21), 10}, Case{pow2(51), 10}}) {
    EXPECT_EQ(ladder::materialPairOf(c.num, table), c.pair) << c.num;
  }
}

TEST(BallLadderTest, WindowOfALevel) {
  // An index is the exponent less the level's lowest exponent: 64 = 2^6 at level 1 gives 6 - 1 =
  // 5.
  EXPECT_EQ(ladder::minPowerOf(1), 1);
  EXPECT_EQ(ladder::numIndexOf(64, 1), 5);
  EXPECT_EQ(ladder::minPowerOf(10), 5);
  EXPECT_EQ(ladder::numIndexOf(32, 10), 0);
  EXPECT_EQ(ladder::targetNumOf(1), 64);
  EXPECT_EQ(ladder::targetNumOf(46), pow2(51));
  EXPECT_EQ(ladder::numIndexOf(ladder::targetNumOf(6), 6), 10) << "the target has index 10 from level 6 on";
}

TEST(BallLadderTest, DrawOffsetsFollowTheWeights) {
  struct Case {
    int r;
    int offset;
  };
  // The offsets 0 to 3 weigh 40, 30, 20 and 10; a draw of 100, past the last range, falls back to
  // 0.
  for (const Case c : {Case{0, 0}, Case{39, 0}, Case{40, 1}, Case{69, 1}, Case{70, 2}, Case{89, 2}, Case{90, 3},
                       Case{99, 3}, Case{100, 0}}) {
    EXPECT_EQ(ladder::offsetOfDraw(c.r), c.offset) << c.r;
  }
  EXPECT_EQ(ladder::baseExponentOf(4), 1);
  EXPECT_EQ(ladder::baseExponentOf(5), 2);
}

TEST(BallLadderTest, ExponentsAndStates) {
  EXPECT_EQ(ladder::exponentOf(2), 1);
  EXPECT_EQ(ladder::exponentOf(pow2(51)), 51);
  EXPECT_FALSE(ladder::isOrdinaryNumber(0));
  EXPECT_FALSE(ladder::isOrdinaryNumber(1));
  EXPECT_FALSE(ladder::isOrdinaryNumber(12));
  EXPECT_FALSE(ladder::isOrdinaryNumber(-8));
  EXPECT_TRUE(ladder::isOrdinaryNumber(pow2(62)));
  EXPECT_EQ(ballStateFromName("UNIVERSAL"), BallState::UNIVERSAL);
  EXPECT_EQ(ballStateName(BallState::BOOM), "BOOM");
  EXPECT_FALSE(ballStateFromName("start"));
}

}  // namespace
