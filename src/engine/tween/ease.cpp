/*
 * Computes the named easing curves. ease_value clamps the fraction and then either evaluates the
 * curve directly or passes it to a helper for its family. The helpers rely on that clamp, and
 * their default branch is the in-out form, so each may be given only its own family. Out forms are
 * in forms turned by 180 degrees, and in-out forms join two half-size curves at (0.5, 0.5).
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// The usual overshoot of the Back eases: about 10% past the end.
constexpr float kBack = 1.70158f;
// About 2.595. Each half of the in-out form is drawn at half height, which would shrink the
// overshoot; the larger factor makes up for that.
constexpr float kBackInOut = kBack * 1.525f;
// With the factor 10 on t, the sine repeats every 0.3 of the tween.
constexpr float kElastic = 2.0f * kPi / 3.0f;
// With the factor 20 on t, the sine repeats every 0.225 of the tween.
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

// Four parabola arcs that touch 1 at t = 1/d, 2/d, 2.5/d and 1. Between the touches the value dips
// to 0.75, 0.9375 and 0.984375. For t = 0.5 the second arc applies: t becomes about -0.0455 and
// the result is 0.765625.
float out_bounce(float t) noexcept {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// In, out and in-out forms of a power curve t^n.
float in_power(float t, float n) noexcept { return std::pow(t, n); }
// The power curve run backwards from the end: t = 0.5 with n = 2 gives 1 - 0.25 = 0.75.
float out_power(float t, float n) noexcept { return 1.0f - std::pow(1.0f - t, n); }
float in_out_power(float t, float n) noexcept {
  // The factor 2^(n-1) makes the first half reach 0.5 at the middle: for n = 3, 4 * 0.125 = 0.5.
  return t < 0.5f ? std::pow(2.0f, n - 1.0f) * std::pow(t, n) : 1.0f - std::pow(-2.0f * t + 2.0f, n) / 2.0f;
}

float expo(Ease ease, float t) noexcept {
  // The powers never reach zero: InExpo at 0 would give 2^-10, about 0.001. The ends are therefore
  // set exactly.
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  switch (ease) {
    case Ease::InExpo:
      return std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo:
      return 1.0f - std::pow(2.0f, -10.0f * t);
    default:
      return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                      : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
  }
}

// Quarter circles: InCirc at 0.6 gives 1 - sqrt(0.64) = 0.2. Outside 0..1 a root could become
// negative and give NaN.
float circ(Ease ease, float t) noexcept {
  switch (ease) {
    case Ease::InCirc:
      return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
      return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    default:
      return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                      : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
  }
}

float back(Ease ease, float t) noexcept {
  switch (ease) {
    case Ease::InBack:
      // The square term wins at first and pulls the value below 0: at t = 0.5 it is about -0.088.
      return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      // u runs from -1 to 0, which mirrors InBack: at t = 0.5 the result is about 1.088.
      const float u = t - 1.0f;
      return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    default: {
      const float u = 2.0f * t;
      if (t < 0.5f) return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f;
      // v runs from -1 to 0 over the second half. At the middle both formulas give 0.5.
      const float v = u - 2.0f;
      return (v * v * ((kBackInOut + 1.0f) * v + kBackInOut) + 2.0f) / 2.0f;
    }
  }
}

// A sine wave whose height grows or fades as a power of two. The offsets within the sine place a
// peak at the end where the wave is highest, so the curve meets 1 (in) or 0 (out) there.
float elastic(Ease ease, float t) noexcept {
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  switch (ease) {
    case Ease::InElastic:
      return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic);
    case Ease::OutElastic:
      return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * kElastic) + 1.0f;
    default: {
      // Both halves share this wave. At t = 0.5 it is -1, so each half gives 0.5 and they join
      // without a jump.
      const float wave = std::sin((20.0f * t - 11.125f) * kElasticInOut);
      return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * wave) / 2.0f
                      : std::pow(2.0f, -20.0f * t + 10.0f) * wave / 2.0f + 1.0f;
    }
  }
}

float bounce(Ease ease, float t) noexcept {
  switch (ease) {
    case Ease::InBounce:
      return 1.0f - out_bounce(1.0f - t);
    case Ease::OutBounce:
      return out_bounce(t);
    default:
      // Each half uses the whole bounce at double speed and half height: t = 0.25 gives (1 -
      // 0.765625) / 2, about 0.117.
      return t < 0.5f ? (1.0f - out_bounce(1.0f - 2.0f * t)) / 2.0f
                      : (1.0f + out_bounce(2.0f * t - 1.0f)) / 2.0f;
  }
}

}  // namespace

float ease_value(Ease ease, float t) noexcept {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine:
      return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InQuad:
      return in_power(t, 2.0f);
    case Ease::OutQuad:
      return out_power(t, 2.0f);
    case Ease::InOutQuad:
      return in_out_power(t, 2.0f);
    case Ease::InCubic:
      return in_power(t, 3.0f);
    case Ease::OutCubic:
      return out_power(t, 3.0f);
    case Ease::InOutCubic:
      return in_out_power(t, 3.0f);
    case Ease::InQuart:
      return in_power(t, 4.0f);
    case Ease::OutQuart:
      return out_power(t, 4.0f);
    case Ease::InOutQuart:
      return in_out_power(t, 4.0f);
    case Ease::InQuint:
      return in_power(t, 5.0f);
    case Ease::OutQuint:
      return out_power(t, 5.0f);
    case Ease::InOutQuint:
      return in_out_power(t, 5.0f);
    case Ease::InExpo:
    case Ease::OutExpo:
    case Ease::InOutExpo:
      return expo(ease, t);
    case Ease::InCirc:
    case Ease::OutCirc:
    case Ease::InOutCirc:
      return circ(ease, t);
    case Ease::InBack:
    case Ease::OutBack:
    case Ease::InOutBack:
      return back(ease, t);
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic:
      return elastic(ease, t);
    case Ease::InBounce:
    case Ease::OutBounce:
    case Ease::InOutBounce:
      return bounce(ease, t);
  }
  // Reached only by a value that is no named ease, which then acts as Linear.
  return t;
}

}  // namespace engine
