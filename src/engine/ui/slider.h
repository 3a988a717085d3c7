#pragma once
// A slider showing a value between a minimum and a maximum: the value is kept inside the range
// and drives the fill amount of its fill image (a progress bar).

#include "engine/scene/life.h"
#include "engine/ui/actions.h"
#include "engine/ui/image.h"

namespace engine {

class Slider : public Component {
 public:
  [[nodiscard]] float value() const noexcept { return value_; }
  /// Sets the value clamped to the range; the value-changed actions run when it changed.
  void set_value(float value);
  [[nodiscard]] float min_value() const noexcept { return min_; }
  [[nodiscard]] float max_value() const noexcept { return max_; }
  /// The range; a minimum above the maximum is logged and swapped. The value is clamped into it.
  void set_range(float min, float max);
  /// Values are rounded to whole numbers (off by default).
  [[nodiscard]] bool whole_numbers() const noexcept { return whole_numbers_; }
  void set_whole_numbers(bool on);
  /// Where the value lies in the range, 0..1 (0 for an empty range).
  [[nodiscard]] float normalized_value() const noexcept;

  /// The image whose fill amount shows the value (nullptr: none).
  void set_fill(Image* fill);
  [[nodiscard]] Image* fill() const noexcept { return fill_.get(); }

  /// Runs with the new value whenever it changes.
  [[nodiscard]] Actions<float>& on_value_changed() noexcept { return on_value_changed_; }

 private:
  [[nodiscard]] float constrain(float value) const noexcept;
  void apply(float value);

  float value_ = 0.0f;
  float min_ = 0.0f;
  float max_ = 1.0f;
  bool whole_numbers_ = false;
  Ref<Image> fill_;
  Actions<float> on_value_changed_;
};

}  // namespace engine
