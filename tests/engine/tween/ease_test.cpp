/*
 * Checks the easing functions against a table of reference values and then by their shape. The
 * table pins each listed ease at a quarter and at half of its time, next to the fixed ends 0 and
 * 1. For the back and bounce eases, sample scans the whole curve for its lowest and highest value,
 * since their overshoot lies between the table's points.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::Ease;

// One reference row. Two inner points tell the in, out and in-out forms apart: at 0.25 InQuad
// gives 0.25 * 0.25 = 0.0625, while OutQuad gives 1 - 0.75 * 0.75 = 0.4375.
struct EaseCase {
  Ease ease;
  float quarter;  // value at t = 0.25
  float half;     // value at t = 0.5
};

// Reference values of the standard easing formulas.
constexpr EaseCase kCases[] = {
    {Ease::Linear, 0.250000f, 0.500000f},      {Ease::InSine, 0.076120f, 0.292893f},
    {Ease::OutSine, 0.382683f, 0.707107f},     {Ease::InOutSine, 0.146447f, 0.500000f},
    {Ease::InQuad, 0.062500f, 0.250000f},      {Ease::OutQuad, 0.437500f, 0.750000f},
    {Ease::InOutQuad, 0.125000f, 0.500000f},   {Ease::InCubic, 0.015625f, 0.125000f},
    {Ease::OutCubic, 0.578125f, 0.875000f},    {Ease::InOutCubic, 0.062500f, 0.500000f},
    {Ease::InQuart, 0.003906f, 0.062500f},     {Ease::OutQuart, 0.683594f, 0.937500f},
    {Ease::InOutQuart, 0.031250f, 0.500000f},  {Ease::InQuint, 0.000977f, 0.031250f},
    {Ease::OutQuint, 0.762695f, 0.968750f},    {Ease::InOutQuint, 0.015625f, 0.500000f},
    {Ease::InExpo, 0.005524f, 0.031250f},      {Ease::OutExpo, 0.823223f, 0.968750f},
    {Ease::InOutExpo, 0.015625f, 0.500000f},   {Ease::InCirc, 0.031754f, 0.133975f},
    {Ease::OutCirc, 0.661438f, 0.866025f},     {Ease::InOutCirc, 0.066987f, 0.500000f},
    {Ease::InBack, -0.064137f, -0.087698f},    {Ease::OutBack, 0.817410f, 1.087697f},
    {Ease::InOutBack, -0.099682f, 0.500000f},  {Ease::InElastic, -0.005524f, -0.015625f},
    {Ease::OutElastic, 0.911612f, 1.015625f},  {Ease::InOutElastic, 0.011969f, 0.500000f},
    {Ease::InBounce, 0.027344f, 0.234375f},    {Ease::OutBounce, 0.472656f, 0.765625f},
    {Ease::InOutBounce, 0.117188f, 0.500000f},
};

TEST(Ease, EveryEaseStartsAtZeroEndsAtOneAndFollowsItsFormula) {
  for (const EaseCase& c : kCases) {
    // Adds the number of the ease to a failure message, since the checks in the loop look the same
    // for each row.
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_FLOAT_EQ(engine::ease_value(c.ease, 0.0f), 0.0f);
    EXPECT_NEAR(engine::ease_value(c.ease, 0.25f), c.quarter, 1e-5f);
    EXPECT_NEAR(engine::ease_value(c.ease, 0.5f), c.half, 1e-5f);
    EXPECT_NEAR(engine::ease_value(c.ease, 1.0f), 1.0f, 1e-6f);
  }
  // The row count is compared with the number of the last ease, which relies on the eases being
  // numbered from 0 without gaps and on InOutBounce staying at the end.
  EXPECT_EQ(std::size(kCases), static_cast<std::size_t>(Ease::InOutBounce) + 1)
      << "an ease has no reference row";
}

TEST(Ease, TimeOutsideZeroToOneIsClamped) {
  // The time is limited before the result is used: the overshooting eases give plain 0 and 1 here,
  // not values from beyond their ends.
  EXPECT_FLOAT_EQ(engine::ease_value(Ease::OutBack, -0.5f), 0.0f);
  EXPECT_FLOAT_EQ(engine::ease_value(Ease::InBack, 2.0f), 1.0f);
}

// The lowest value starts at 1 and the highest at 0, so that the first samples can move both
// inwards from the opposite end.
struct Range {
  float low = 1.0f;
  float high = 0.0f;
  float high_at = 0.0f;
};

Range sample(Ease ease) {
  Range range;
  // 1001 samples, with both 0 and 1 among them.
  for (int i = 0; i <= 1000; ++i) {
    const float t = static_cast<float>(i) / 1000.0f;
    const float v = engine::ease_value(ease, t);
    range.low = std::min(range.low, v);
    if (v > range.high) {
      range.high = v;
      range.high_at = t;
    }
  }
  return range;
}

TEST(Ease, BackEasesOvershootByAboutTenPercentAndBounceStaysInside) {
  // The samples may miss the true extreme by a little, hence the wider tolerance of 1e-3 here than
  // at the ends.
  EXPECT_NEAR(sample(Ease::InBack).low, -0.1f, 1e-3f) << "in-back pulls back first";
  EXPECT_NEAR(sample(Ease::InBack).high, 1.0f, 1e-6f);
  EXPECT_NEAR(sample(Ease::OutBack).high, 1.1f, 1e-3f) << "out-back overshoots, then settles";
  EXPECT_NEAR(sample(Ease::OutBack).low, 0.0f, 1e-6f);
  EXPECT_NEAR(sample(Ease::InOutBack).low, -0.1f, 1e-3f);
  EXPECT_NEAR(sample(Ease::InOutBack).high, 1.1f, 1e-3f);

  const Range bounce = sample(Ease::OutBounce);
  EXPECT_GE(bounce.low, 0.0f);
  EXPECT_LE(bounce.high, 1.0f + 1e-6f) << "bounce-out never passes the end";
  EXPECT_NEAR(engine::ease_value(Ease::OutBounce, 1.0f / 2.75f), 1.0f, 1e-5f) << "first touch of the end";
  // The curve first reaches 1 at 1 / 2.75, about 0.364. At 0.55 it is near the bottom of the first
  // rebound, at about 0.75.
  EXPECT_LT(engine::ease_value(Ease::OutBounce, 0.55f), engine::ease_value(Ease::OutBounce, 1.0f / 2.75f))
      << "then bounces back";
}

}  // namespace
