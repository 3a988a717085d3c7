/*
 * Keeps a number inside a range and passes it on to a fill image and to listeners. The setters
 * that can move the number all end in apply, which constrains and stores it, updates the image and
 * runs the actions last, so listeners see the finished state.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/log/log.h"

namespace engine {

void Slider::set_value(float value) {
  // NaN compares unequal even to itself, so once stored it would make later calls of apply report
  // a change.
  if (std::isnan(value)) {
    Log::error("slider value is not a number; keeping " + std::to_string(value_));
    return;
  }
  apply(value);
}

void Slider::set_range(float min, float max) {
  if (std::isnan(min) || std::isnan(max)) {
    Log::error("slider range is not a number; keeping it");
    return;
  }
  if (min > max) {
    Log::error("slider minimum " + std::to_string(min) + " is above its maximum " + std::to_string(max));
    std::swap(min, max);
  }
  min_ = min;
  max_ = max;
  apply(value_);
}

void Slider::set_whole_numbers(bool on) {
  whole_numbers_ = on;
  apply(value_);
}

float Slider::normalized_value() const noexcept {
  return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

void Slider::set_fill(Image* fill) {
  fill_ = fill;
  if (fill) fill->set_fill_amount(normalized_value());
}

float Slider::constrain(float value) const noexcept {
  const float clamped = std::clamp(value, min_, max_);
  if (!whole_numbers_) return clamped;
  // A range with no whole number inside keeps the plain value.
  const float low = std::ceil(min_);
  const float high = std::floor(max_);
  // Rounding can step outside the range, hence the second clamp: in 0.4..2.6 low is 1 and high is
  // 2, so 2.6 rounds to 3 and ends at 2.
  return low <= high ? std::clamp(std::round(clamped), low, high) : clamped;
}

void Slider::apply(float value) {
  const float constrained = constrain(value);
  const bool changed = constrained != value_;
  value_ = constrained;
  if (Image* image = fill_.get()) image->set_fill_amount(normalized_value());
  if (changed) on_value_changed_.invoke(value_);
}

}  // namespace engine
