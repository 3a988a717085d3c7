#pragma once
// The standard named easing curves: each maps the elapsed fraction of a tween (0..1) to the fraction
// of the way from start to end value (Back and Elastic eases leave 0..1 on the way).

namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

/// The ease every tween uses unless told otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// The eased fraction at elapsed fraction `t` (clamped to 0..1); e.g. OutQuad at 0.5 is 0.75.
[[nodiscard]] float ease_value(Ease ease, float t) noexcept;

}  // namespace engine
