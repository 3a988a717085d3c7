// Outlined text drawn by the GL renderer offscreen (kept in the build folder as
// tests/engine/render/gl/gl_text_outline_*.png): the band shows round the glyphs in its colour.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/gl/gl_renderer.h"
#include "platform/window/window.h"
#include "support/gl_window.h"
#include "support/paths.h"
#include "support/screenshot.h"

namespace {

using test_support::Picture;
using test_support::Rgb;

// Serves both as the text's rect and as the area whose pixels are counted.
constexpr engine::Rect2D kLine{{20, 400}, {520, 560}};

// The ground is about (204, 217, 230), so its red channel alone keeps it from counting as white.
bool is_white(Rgb c) { return c.r > 230 && c.g > 230 && c.b > 230; }
// The dark band is about (13, 10, 20), well inside these limits, while neither ground nor glyphs
// come near them.
bool is_dark(Rgb c) { return c.r < 40 && c.g < 40 && c.b < 60; }

class GlTextOutlineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::WindowCreation created = test_support::offscreen_window({540, 960});
    if (!created.window) GTEST_SKIP() << "no OpenGL 3.3 context can be made here: " << created.error;
    window = std::move(created.window);
    renderer = engine::GlRenderer::create(*window);
    ASSERT_NE(renderer, nullptr);
  }
  void TearDown() override {
    renderer.reset();
    window.reset();
  }

  // White "Score 128" on a pale grey ground, with `outline`.
  std::unique_ptr<Picture> draw(const engine::TextOutline& outline, const std::string& name) {
    engine::DrawList2D list;
    engine::Quad2D ground;
    ground.rect = {{0, 0}, {540, 960}};
    ground.color = {0.8f, 0.85f, 0.9f, 1.0f};
    // Added before the text so that it lies beneath it and fills the whole screen with a known
    // colour.
    list.add(ground);
    engine::Text2D text;
    text.rect = kLine;
    text.runs = {{"Score 128", engine::TextStyle{64.0f, {1, 1, 1, 1}, true}}};
    text.outline = outline;
    list.add(text);
    renderer->begin_frame();
    renderer->draw_2d(list);
    renderer->end_frame();
    const auto path =
        test_support::binary_dir() / "tests/engine/render/gl" / ("gl_text_outline_" + name + ".png");
    // The name goes into the file name, so pictures drawn with different names do not overwrite
    // each other.
    EXPECT_TRUE(renderer->save_screenshot(path));
    return std::make_unique<Picture>(path);
  }

  std::unique_ptr<platform::Window> window;
  std::unique_ptr<engine::GlRenderer> renderer;
};

TEST_F(GlTextOutlineTest, TheBandShowsRoundTheGlyphsInItsColour) {
  const auto bare = draw({}, "none");
  ASSERT_TRUE(bare->loaded());
  EXPECT_EQ(bare->count(kLine, is_dark), 0) << "no band unless asked";
  // The count without an outline is the yardstick for the outlined picture. Requiring more than
  // 500 keeps those comparisons from passing on empty text.
  const int glyphs = bare->count(kLine, is_white);
  ASSERT_GT(glyphs, 500);

  const auto outlined = draw({{0.05f, 0.04f, 0.08f, 1.0f}, 4.0f}, "dark");
  ASSERT_TRUE(outlined->loaded());
  EXPECT_GT(outlined->count(kLine, is_dark), glyphs / 2) << "a band of four pixels round every glyph";
  // With 1000 white pixels bare, more than 750 must remain. A band drawn over the glyphs would
  // remove far more, while some loss where glyph edges blend with the band is accepted.
  EXPECT_GT(outlined->count(kLine, is_white), glyphs * 3 / 4) << "the glyphs stay on top of it";
}

TEST_F(GlTextOutlineTest, AClearBandDrawsNothing) {
  // The width is still 4 pixels and only the alpha is zero, so a band drawn without regard to
  // alpha would show up as black.
  const auto clear = draw({{0.0f, 0.0f, 0.0f, 0.0f}, 4.0f}, "clear");
  ASSERT_TRUE(clear->loaded());
  EXPECT_EQ(clear->count(kLine, is_dark), 0);
}

}  // namespace
