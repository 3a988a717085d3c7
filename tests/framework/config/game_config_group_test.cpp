/*
 * Checks how GetConfigByLabel picks a variant: an exact label match first, then one random draw
 * from 0 to 99 against the running sum of the weights, then the first variant when no sum passes
 * the draw, and default values when there are no variants. The weighted tests predict the draw by
 * seeding the generator the same way twice.
 */
#include "framework/config/game_config_group.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/system/random.h"
#include "framework/config/game_config.h"

namespace {

using KavoGames::Config::GameConfigGroup;

GameConfigGroup<GameConfig> group(const std::vector<std::pair<std::string, int>>& variants) {
  GameConfigGroup<GameConfig> made;
  for (const auto& [label, ratio] : variants) {
    GameConfig variant;
    variant.userLabel = label;
    variant.labelRatio = ratio;
    made.configs.push_back(variant);
  }
  return made;
}

// The draw the choice will make after seeding with `seed`.
int drawAfter(std::uint64_t seed) {
  engine::Random::seed(seed);
  return engine::Random::aside().int_inclusive(0, 99);
}

TEST(GameConfigGroup, StoredLabelWinsOverTheWeights) {
  EXPECT_EQ(group({{"A", 100}, {"B", 0}}).GetConfigByLabel("B").userLabel, "B");
  // No variant is called "b", so the weights decide. A with 100 covers every draw from 0 to 99, so
  // no seed is needed.
  EXPECT_EQ(group({{"A", 100}, {"B", 0}}).GetConfigByLabel("b").userLabel, "A") << "labels match exactly";
}

struct WeightCase {
  const char* name;
  std::vector<std::pair<std::string, int>> variants;
  // The variant for each draw 0..99, as the running sum of the weights gives it.
  std::string (*expected)(int draw);
};

void PrintTo(const WeightCase& c, std::ostream* out) { *out << c.name; }

class Weights : public testing::TestWithParam<WeightCase> {};

TEST_P(Weights, DrawAgainstTheRunningSumPicksTheVariant) {
  const WeightCase& c = GetParam();
  std::vector<bool> seen(100, false);
  for (std::uint64_t seed = 1; seed <= 2000; ++seed) {
    const int draw = drawAfter(seed);
    seen[static_cast<std::size_t>(draw)] = true;
    // drawAfter has already used this seed, so seeding again is what makes the choice repeat the
    // same draw.
    engine::Random::seed(seed);
    EXPECT_EQ(group(c.variants).GetConfigByLabel("").userLabel, c.expected(draw)) << "draw " << draw;
  }
  // Without draws on both sides of 30 and 50, an off-by-one comparison at those boundaries could
  // pass unnoticed.
  EXPECT_TRUE(seen[0] && seen[29] && seen[30] && seen[49] && seen[50] && seen[99]) << "the edges were drawn";
}

// For weights -50 and 100 the running sums are -50 and 50: draws 0 to 49 pick B, while 50 to 99
// are below neither sum and fall back to A, the first variant.
INSTANTIATE_TEST_SUITE_P(
    Variants, Weights,
    testing::Values(
        WeightCase{"ThirtySeventy", {{"A", 30}, {"B", 70}},
                   [](int draw) { return std::string(draw < 30 ? "A" : "B"); }},
        WeightCase{"AddingUpToFifty", {{"A", 20}, {"B", 30}},
                   [](int draw) { return std::string(draw < 20 ? "A" : draw < 50 ? "B" : "A"); }},
        WeightCase{"DefaultWeights", {{"A", 100}, {"B", 100}}, [](int) { return std::string("A"); }},
        WeightCase{"NegativeWeight", {{"A", -50}, {"B", 100}},
                   [](int draw) { return std::string(draw < 50 ? "B" : "A"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameConfigGroup, NoVariantGivesTheDefaults) {
  EXPECT_EQ(GameConfigGroup<GameConfig>{}.GetConfigByLabel("A").userLabel, "UserA");
}

}  // namespace
