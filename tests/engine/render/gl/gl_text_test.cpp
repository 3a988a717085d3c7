/*
 * Checks GlText with no font, with a broken font file and with an installed CJK font. In the first
 * two cases piece() returns null but the metrics stay usable as estimates, so layout still works
 * without text being drawn.
 */
#include "engine/render/gl/gl_text.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/font_locator.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

engine::TextStyle sized(float size) {
  engine::TextStyle style;
  style.size = size;
  return style;
}

TEST(GlTextTest, WithoutAFontTextIsOffAndMetricsAreEstimated) {
  // Must exist before the text object, whose constructor logs the error.
  const test_support::LogCapture log;
  engine::GlText text(std::nullopt);
  EXPECT_FALSE(text.available());
  EXPECT_TRUE(log.has_error("fonts-wqy-microhei")) << "the error names the package to install";
  EXPECT_EQ(text.piece("你好", sized(20)), nullptr) << "nothing is drawn";
  // At size 20 a Chinese glyph counts as 20 and an ASCII letter as 0.55 * 20 = 11, so the sum is
  // 62.
  EXPECT_FLOAT_EQ(text.width("你好ab", sized(20)), 20 + 20 + 11 + 11);
  // The estimated line height is 1.2 times the size.
  EXPECT_FLOAT_EQ(text.line_height(sized(20)), 24.0f);
}

TEST(GlTextTest, AnUnreadableFontFileTurnsTextOff) {
  const test_support::TempDir temp;
  std::ofstream(temp / "broken.ttf") << "not a font";
  const test_support::LogCapture log;
  engine::GlText text(temp / "broken.ttf");
  EXPECT_FALSE(text.available());
  EXPECT_TRUE(log.has_error("broken.ttf"));
  EXPECT_EQ(text.piece("abc", sized(20)), nullptr);
  EXPECT_GT(text.width("abc", sized(20)), 0.0f) << "estimated instead";
}

TEST(GlTextTest, TheSystemCjkFontGivesRealMetrics) {
  const std::optional<std::filesystem::path> font = engine::locate_font();
  if (!font) GTEST_SKIP() << "no font installed (Debian package fonts-wqy-microhei)";
  const engine::GlText text(font);
  ASSERT_TRUE(text.available());
  EXPECT_NEAR(text.width("你好世界", sized(40)), 160.0f, 8.0f) << "CJK glyphs are one em wide";
  engine::TextStyle bold = sized(40);
  bold.bold = true;
  EXPECT_GT(text.width("Hello", bold), text.width("Hello", sized(40))) << "bold is wider";
  EXPECT_GT(text.line_height(sized(40)), 40.0f);
  EXPECT_GT(text.ascent(sized(40)), 20.0f);
  // The baseline has to lie within the line, leaving room below it for descenders.
  EXPECT_LT(text.ascent(sized(40)), text.line_height(sized(40)));
}

}  // namespace
