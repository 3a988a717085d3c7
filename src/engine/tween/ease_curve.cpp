/*
 * Evaluates a curve given by keys. The constructors make sure that there is at least one key and
 * that times never decrease, and the other methods depend on both. evaluate scales a fraction to
 * the keys' time range, and value_at finds the segment and blends its two keys.
 */
#include "engine/tween/ease_curve.h"

#include <algorithm>

#include "engine/log/log.h"

namespace engine {

EaseCurve::EaseCurve() : keys_{{0.0f, 0.0f}, {1.0f, 1.0f}} {}

EaseCurve::EaseCurve(std::vector<CurveKey> keys, CurveInterpolation interpolation)
    : keys_(std::move(keys)), interpolation_(interpolation) {
  if (keys_.empty()) {
    Log::error("an ease curve needs at least one key; using a straight line");
    keys_ = {{0.0f, 0.0f}, {1.0f, 1.0f}};
    interpolation_ = CurveInterpolation::Linear;
  }
  // Stable, so keys at one time keep their given order and can form a jump.
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

float EaseCurve::evaluate(float t) const noexcept {
  const float first = keys_.front().time;
  const float last = keys_.back().time;
  // Keys from time 2 to 6 with t = 0.25 give time 3.
  return value_at(first + std::clamp(t, 0.0f, 1.0f) * (last - first));
}

float EaseCurve::value_at(float time) const noexcept {
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  const auto after = std::upper_bound(keys_.begin(), keys_.end(), time,
                                      [](float t, const CurveKey& key) { return t < key.time; });
  // The time lies strictly between the first and last key here, so keys i and i + 1 exist and span
  // is above zero.
  const std::size_t i = static_cast<std::size_t>(after - keys_.begin()) - 1;
  const CurveKey& a = keys_[i];
  const CurveKey& b = keys_[i + 1];
  const float span = b.time - a.time;
  const float s = (time - a.time) / span;
  if (interpolation_ == CurveInterpolation::Linear) return a.value + (b.value - a.value) * s;
  const float s2 = s * s;
  const float s3 = s2 * s;
  // Slopes are per unit of time, so span scales them to s. At s = 0.5 the four weights are 0.5,
  // 0.125, 0.5 and -0.125.
  return (2.0f * s3 - 3.0f * s2 + 1.0f) * a.value + (s3 - 2.0f * s2 + s) * span * slope(i) +
         (-2.0f * s3 + 3.0f * s2) * b.value + (s3 - s2) * span * slope(i + 1);
}

float EaseCurve::slope(std::size_t i) const noexcept {
  // Catmull-Rom: the slope through the neighbours, one-sided at the ends; keys at one time are flat.
  const CurveKey& before = keys_[i == 0 ? 0 : i - 1];
  const CurveKey& after = keys_[std::min(i + 1, keys_.size() - 1)];
  // For keys (0,0), (1,2), (3,3) the middle slope is 3 / 3 = 1 and the first is 2 / 1 = 2.
  const float span = after.time - before.time;
  return span > 0.0f ? (after.value - before.value) / span : 0.0f;
}

}  // namespace engine
