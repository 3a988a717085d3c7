// The ball palette measured: each number's colour against its neighbours on the ladder, against
// every table surface and against every other number (CIEDE2000), and its label's contrast on it.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/ball/ball_ladder.h"
#include "game/ball/ball_materials.h"
#include "game/colour_measure.h"
#include "game/game_scene_fixture.h"
#include "game/screens/text_backing.h"

namespace {

using colour_measure::deltaE2000;

// Told apart at a glance: neighbours merge into each other, so they differ most; a ball must
// never melt into a table; two numbers far apart on the ladder still look different.
constexpr double kNeighbourDifference = 25.0;
constexpr double kTableDifference = 20.0;
constexpr double kAnyTwoDifference = 15.0;
constexpr float kReadableContrast = 4.5f;
constexpr int kThemes = 5;
constexpr int kLastExponent = 59;  // 2^59 is the last number with a label

glm::vec3 colourOf(std::int64_t num) {
  const auto index = static_cast<std::size_t>(ladder::materialPairOf(num, ladder::ballAndMaterialTable()));
  return ballLooks().at(index).colour;
}

std::int64_t numOf(int exponent) { return std::int64_t{1} << exponent; }

TEST(ColourMeasure, MatchesPublishedCiede2000Pairs) {
  struct Case {
    glm::dvec3 first, second;
    double difference;
  };
  const std::vector<Case> cases{
      {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
      {{50.0, -1.3802, -84.2814}, {50.0, 0.0, -82.7485}, 1.0},
      {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
      {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
      {{22.7233, 20.0904, -46.694}, {23.0331, 14.973, -42.5619}, 2.0373},
      {{2.0776, 0.0795, -1.135}, {0.9033, -0.0636, -0.5514}, 0.9082},
  };
  for (const Case& c : cases) EXPECT_NEAR(deltaE2000(c.first, c.second), c.difference, 1e-3);
  EXPECT_NEAR(colour_measure::lab({1.0f, 1.0f, 1.0f}).x, 100.0, 1e-2);
}

TEST(BallPalette, NeighboursOnTheLadderDifferClearly) {
  for (int exponent = 1; exponent < kLastExponent; ++exponent) {
    const std::int64_t num = numOf(exponent);
    const std::int64_t next = numOf(exponent + 1);
    EXPECT_GE(deltaE2000(colourOf(num), colourOf(next)), kNeighbourDifference) << num << " and " << next;
  }
}

TEST(BallPalette, NoTwoNumbersLookAlike) {
  const auto& looks = ballLooks();
  for (std::size_t a = 0; a < looks.size(); ++a)
    for (std::size_t b = a + 1; b < looks.size(); ++b)
      EXPECT_GE(deltaE2000(looks[a].colour, looks[b].colour), kAnyTwoDifference)
          << "colours " << a << ", " << b;
}

TEST(BallPalette, EveryNumberReadsOnItsBall) {
  for (int exponent = 1; exponent <= kLastExponent; ++exponent) {
    const std::int64_t num = numOf(exponent);
    EXPECT_GE(contrastRatio(glm::vec3(ballLabelColour(num)), colourOf(num)), kReadableContrast) << num;
  }
}

TEST(BallPalette, EveryBallIsOneColourLikeItsLook) {
  const std::vector<engine::Material> materials = make_ball_materials();
  ASSERT_EQ(materials.size(), ballLooks().size());
  for (std::size_t i = 0; i < materials.size(); ++i)
    EXPECT_EQ(glm::vec3(materials[i].color), ballLooks()[i].colour) << i;
}

class BallOnTableTest : public game_test::GameSceneFixture {};

TEST_F(BallOnTableTest, EveryBallStandsOutFromEveryTable) {
  build();
  const std::vector<engine::Material>& tables = controller().tableMaterials;
  ASSERT_EQ(tables.size(), 4u * kThemes);
  for (int theme = 0; theme < kThemes; ++theme) {
    const glm::vec3 surface(tables[4 * static_cast<std::size_t>(theme)].color);
    for (std::size_t i = 0; i < ballLooks().size(); ++i)
      EXPECT_GE(deltaE2000(ballLooks()[i].colour, surface), kTableDifference)
          << "colour " << i << " on the table of theme " << theme + 1;
  }
}

}  // namespace
