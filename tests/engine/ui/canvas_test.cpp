/*
 * Checks how a canvas turns the screen size into a scale factor, and how that factor reaches
 * layout sizes, widget rectangles and fonts. The layout size is the screen size divided by the
 * factor, so a larger factor leaves fewer layout units.
 */
#include "engine/ui/canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <variant>
#include <vector>

#include "engine/render/null_renderer.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw.h"
#include "ui_scene.h"

namespace {

using ui_test::UiScene;

struct ScaleCase {
  glm::vec2 screen;
  float match;
  float expected;
};

TEST(CanvasScale, ScaleWithScreenSizeBlendsWidthAndHeight) {
  const glm::vec2 reference = engine::Canvas::kReferenceResolution;
  // Match 0 takes the width ratio and 1 the height ratio. Between them the blend is geometric:
  // 2160x1920 has ratios 2 and 1, and halfway gives the square root of 2, not 1.5. Where both
  // ratios agree, as for 720x1280, match changes nothing.
  const std::vector<ScaleCase> cases = {
      {{1080, 1920}, 0.0f, 1.0f},
      {{540, 960}, 0.0f, 0.5f},
      {{540, 960}, 1.0f, 0.5f},
      {{2160, 1920}, 0.0f, 2.0f},
      {{2160, 1920}, 1.0f, 1.0f},
      {{2160, 1920}, 0.5f, std::sqrt(2.0f)},
      {{1080, 3840}, 0.5f, std::sqrt(2.0f)},
      {{720, 1280}, 0.3f, 2.0f / 3.0f},
      {{1080, 1920}, -4.0f, 1.0f},
      {{2160, 1920}, 7.0f, 1.0f},  // match clamped to 0..1
  };
  for (const ScaleCase& c : cases)
    EXPECT_NEAR(engine::scale_with_screen_size(c.screen, reference, c.match), c.expected, 1e-5f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
  EXPECT_EQ(engine::scale_with_screen_size({1080, 1920}, {0, 0}, 0.0f), 1.0f) << "an empty reference gives 1";
}

using CanvasTest = UiScene;

TEST_F(CanvasTest, ScaleFactorShrinksWidgetsAndFonts) {
  auto& canvas = *canvas_object.get_component<engine::Canvas>();
  canvas.set_scale_mode(engine::CanvasScaleMode::ScaleWithScreenSize);
  engine::Screen::set_size({540, 960});
  ASSERT_FLOAT_EQ(canvas.scale_factor(), 0.5f);
  EXPECT_EQ(canvas.rect().size(), glm::vec2(1080, 1920))
      << "the canvas keeps the reference size in layout units";

  engine::GameObject& label = widget("label", {100, 0}, {200, 100});
  label.add_component<engine::Text>().set_text("hi");
  label.get_component<engine::Text>()->set_font_size(40.0f);
  // The label's centre lies at 540 + 100 = 640 layout units, or 320 pixels at scale 0.5. Its width
  // of 200 becomes 100 pixels, giving 270 to 370; vertically 480 plus or minus 25 gives 455 to
  // 505.
  const engine::Rect2D rect = layout_of(label).screen_rect();
  EXPECT_EQ(rect.min, glm::vec2(270, 455));
  EXPECT_EQ(rect.max, glm::vec2(370, 505));

  const engine::DrawList2D list = engine::build_draw_list(scene, engine::NullRenderer().text_measurer());
  ASSERT_EQ(list.items.size(), 1u);
  EXPECT_FLOAT_EQ(std::get<engine::Text2D>(list.items[0]).runs.at(0).style.size, 20.0f);
}

// The whole reference stays on the screen: tall phones match the width, tablets the height.
TEST_F(CanvasTest, ExpandFitsTheReferenceOnTheScreen) {
  auto& canvas = *canvas_object.get_component<engine::Canvas>();
  canvas.set_scale_mode(engine::CanvasScaleMode::ScaleWithScreenSize);
  canvas.set_screen_match(engine::CanvasScreenMatch::Expand);
  // Expand takes the smaller ratio. For 1536x2048 these are about 1.42 and 1.07, so the height
  // decides and the layout becomes 1440 wide, more than the reference's 1080.
  const std::vector<std::pair<glm::ivec2, float>> cases{{{1080, 1920}, 1.0f},
                                                        {{720, 1280}, 2.0f / 3.0f},
                                                        {{1080, 2340}, 1.0f},
                                                        {{1536, 2048}, 2048.0f / 1920.0f}};
  for (const auto& [screen, scale] : cases) {
    engine::Screen::set_size(screen);
    EXPECT_NEAR(canvas.scale_factor(), scale, 1e-5f) << screen.x << "x" << screen.y;
    const glm::vec2 size = canvas.rect().size();
    // The small margin allows for rounding when dividing by factors such as 2/3.
    EXPECT_TRUE(size.x >= 1080.0f - 0.01f && size.y >= 1920.0f - 0.01f) << screen.x << "x" << screen.y;
  }
}

TEST_F(CanvasTest, ConstantScaleFactorAndBadSettings) {
  auto& canvas = *canvas_object.get_component<engine::Canvas>();
  canvas.set_constant_scale_factor(2.0f);
  EXPECT_EQ(canvas.rect().size(), glm::vec2(540, 960));
  canvas.set_constant_scale_factor(0.0f);
  EXPECT_EQ(canvas.scale_factor(), 1.0f) << "a scale factor that is not positive falls back to 1";
  // One negative side rejects the whole resolution; the valid 100 is not kept either.
  canvas.set_reference_resolution({-1, 100});
  EXPECT_EQ(canvas.reference_resolution(), engine::Canvas::kReferenceResolution);
}

}  // namespace
