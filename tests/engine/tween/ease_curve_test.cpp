/*
 * Checks curves built from keys, read either by tween progress from 0 to 1 with evaluate or by the
 * curve's own time with value_at. The cases cover both interpolations, the mapping between the two
 * times, and curves with fewer than two keys.
 */
#include "engine/tween/ease_curve.h"

#include <gtest/gtest.h>

namespace {

using engine::CurveInterpolation;
using engine::CurveKey;
using engine::EaseCurve;

// A pop-in: up past the end, then back.
const std::vector<CurveKey> kPop{{0.0f, 0.0f}, {0.5f, 1.2f}, {1.0f, 1.0f}};

TEST(EaseCurve, LinearAndSmoothPassThroughEveryKey) {
  struct Case {
    CurveInterpolation interpolation;
    float t;
    float value;
  };
  // Linear at 0.25 is halfway from 0 to 1.2. The smooth values fit a cubic with slopes 2.4, 1.0
  // and -0.4 at the keys: 0.6 + 0.5 / 8 * (2.4 - 1.0) = 0.6875.
  const Case cases[] = {
      {CurveInterpolation::Linear, 0.0f, 0.0f}, {CurveInterpolation::Linear, 0.25f, 0.6f},
      {CurveInterpolation::Linear, 0.5f, 1.2f}, {CurveInterpolation::Linear, 0.75f, 1.1f},
      {CurveInterpolation::Smooth, 0.0f, 0.0f}, {CurveInterpolation::Smooth, 0.25f, 0.6875f},
      {CurveInterpolation::Smooth, 0.5f, 1.2f}, {CurveInterpolation::Smooth, 0.75f, 1.1875f},
      {CurveInterpolation::Smooth, 1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    const EaseCurve curve(kPop, c.interpolation);
    EXPECT_NEAR(curve.evaluate(c.t), c.value, 1e-5f)
        << "t " << c.t << " smooth " << (c.interpolation == CurveInterpolation::Smooth);
  }
}

TEST(EaseCurve, TweenTimeSpansTheKeysAndKeysMayComeInAnyOrder) {
  const EaseCurve curve({{2.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 0.25f}}, CurveInterpolation::Linear);
  EXPECT_FLOAT_EQ(curve.evaluate(0.5f), 0.25f) << "half the tween is curve time 1";
  // Progress 0.75 is curve time 1.5, halfway between the values 0.25 and 1, which gives 0.625.
  EXPECT_FLOAT_EQ(curve.evaluate(0.75f), 0.625f);
  EXPECT_FLOAT_EQ(curve.value_at(-1.0f), 0.0f) << "before the first key: its value";
  EXPECT_FLOAT_EQ(curve.value_at(5.0f), 1.0f);
}

TEST(EaseCurve, NoKeysGiveAStraightLine) {
  const EaseCurve curve(std::vector<CurveKey>{});
  EXPECT_FLOAT_EQ(curve.evaluate(0.3f), 0.3f);
  // A single key spans no time, so there is nothing to interpolate, and progress has no effect.
  EXPECT_FLOAT_EQ(EaseCurve({{0.0f, 0.5f}}).evaluate(0.7f), 0.5f) << "one key holds its value";
}

}  // namespace
