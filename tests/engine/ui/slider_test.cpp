/*
 * Checks that a Slider keeps its value inside its range, passes it on to a fill image and
 * announces only real changes. The fixture sets the range 0 to 10, links the fill and records each
 * announced value.
 */
#include "engine/ui/slider.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "ui_scene.h"

namespace {

class SliderTest : public ui_test::UiScene {
 protected:
  SliderTest() {
    slider.set_range(0.0f, 10.0f);
    slider.set_fill(fill.get_component<engine::Image>());
    slider.on_value_changed().add([this](float value) { changes.push_back(value); });
  }

  // The slider must be declared before fill, which is created as its child.
  engine::Slider& slider = widget("slider", {0, 0}, {400, 40}).add_component<engine::Slider>();
  engine::GameObject& fill = panel("fill", {0, 0}, {400, 40}, &slider.game_object());
  std::vector<float> changes;
};

TEST_F(SliderTest, ValueIsClampedAndDrivesTheFill) {
  struct Case {
    float set, value, fill;
  };
  // The rows share one slider, so order matters: NaN and infinity are expected to give 10 because
  // the row before left the value there. These last three rows change nothing, so the journal ends
  // at the first 10.
  for (const Case& c : {Case{4.0f, 4.0f, 0.4f}, Case{-3.0f, 0.0f, 0.0f}, Case{25.0f, 10.0f, 1.0f},
                        Case{10.0f, 10.0f, 1.0f}, Case{std::numeric_limits<float>::quiet_NaN(), 10.0f, 1.0f},
                        Case{std::numeric_limits<float>::infinity(), 10.0f, 1.0f}}) {
    slider.set_value(c.set);
    EXPECT_FLOAT_EQ(slider.value(), c.value) << "set " << c.set;
    EXPECT_FLOAT_EQ(fill.get_component<engine::Image>()->fill_amount(), c.fill) << "set " << c.set;
  }
  EXPECT_EQ(changes, (std::vector<float>{4.0f, 0.0f, 10.0f})) << "only changes are announced";
}

TEST_F(SliderTest, NarrowerOrReversedRangeKeepsTheValueInside) {
  slider.set_value(8.0f);
  slider.set_range(0.0f, 5.0f);
  EXPECT_FLOAT_EQ(slider.value(), 5.0f);
  slider.set_range(20.0f, 10.0f);  // logged and swapped
  EXPECT_FLOAT_EQ(slider.min_value(), 10.0f);
  EXPECT_FLOAT_EQ(slider.max_value(), 20.0f);
  // The old value 5 lies below the new range and is raised to its lower end.
  EXPECT_FLOAT_EQ(slider.value(), 10.0f);
  EXPECT_FLOAT_EQ(slider.normalized_value(), 0.0f);

  slider.set_whole_numbers(true);
  // 12.6 rounds to 13, and the fill is measured from the minimum: (13 - 10) / (20 - 10) = 0.3.
  slider.set_value(12.6f);
  EXPECT_FLOAT_EQ(slider.value(), 13.0f);
  EXPECT_FLOAT_EQ(fill.get_component<engine::Image>()->fill_amount(), 0.3f);
}

}  // namespace
