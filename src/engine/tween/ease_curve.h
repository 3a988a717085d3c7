#pragma once
// A hand-drawn ease: key frames (time, value) joined by straight lines or by a smooth curve
// through every key. The tween's elapsed fraction 0..1 spans the keys' first to last time.

#include <vector>

namespace engine {

struct CurveKey {
  float time = 0.0f;
  float value = 0.0f;
};

enum class CurveInterpolation {
  Linear,  // straight lines between keys
  Smooth,  // cubic Hermite through the keys, Catmull-Rom slopes
};

class EaseCurve {
 public:
  /// A straight 0..1 line.
  EaseCurve();
  /// Keys in any order; with no key it logs an error and stays a straight 0..1 line.
  explicit EaseCurve(std::vector<CurveKey> keys,
                     CurveInterpolation interpolation = CurveInterpolation::Smooth);

  /// The value at elapsed fraction `t` (clamped to 0..1), e.g. 1 at the end of a 0..1 pop-in curve.
  [[nodiscard]] float evaluate(float t) const noexcept;
  /// The value at curve time `time`; before the first or after the last key, that key's value.
  [[nodiscard]] float value_at(float time) const noexcept;

 private:
  [[nodiscard]] float slope(std::size_t i) const noexcept;

  std::vector<CurveKey> keys_;
  CurveInterpolation interpolation_ = CurveInterpolation::Linear;
};

}  // namespace engine
