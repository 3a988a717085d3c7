// Screenshots of the game in play drawn by the GL renderer offscreen (kept in the build folder as
// tests/game/game_*.png): a labelled ball, the HUD on every theme and the combo banner.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/ui_draw.h"
#include "game/game_screenshot_fixture.h"
#include "game/screens/text_backing.h"
#include "game/screens/text_manager.h"
#include "game/ui_test_support.h"
#include "support/screenshot.h"

namespace {

using test_support::Picture;
using test_support::Rgb;

// A ratio as legibility() computes it: 1 means no contrast, and white on black gives (1 + 0.05) /
// (0 + 0.05) = 21.
constexpr float kReadableContrast = 4.5f;

// Each channel must differ by less than 40. Against a channel of 255, a value of 216 still matches
// and 215 does not, which leaves room for blending at glyph edges.
bool near(Rgb a, Rgb b) {
  return std::abs(a.r - b.r) < 40 && std::abs(a.g - b.g) < 40 && std::abs(a.b - b.b) < 40;
}

// Rounds before the conversion to whole numbers, which would otherwise cut the fraction off: 0.5 *
// 255 = 127.5 becomes 128.
Rgb drawnColour(const engine::Text& text) { return Rgb(glm::round(glm::vec3(text.color()) * 255.0f)); }

float luminanceOf(Rgb c) { return relativeLuminance(glm::vec3(c) / 255.0f); }

/// How a text stands out where it is drawn: its glyph pixels (near its colour, and changed by
/// drawing it: `bare` is the same frame without it) inside `rect`, and its contrast with the median
/// of the pixels right round them (up to 3 pixels away), outline included.
struct Legibility {
  int pixels = 0;
  // The value for no contrast at all, so a text with nothing measured round it fails the
  // readability check.
  float contrast = 1.0f;
  float left = 0.0f, right = 0.0f;  // the screen columns its pixels span
};

// Works in two passes. The first marks the glyph pixels in a mask, the second collects the
// brightness of unmarked pixels near a marked one. Both pictures must show the same moment of the
// game, or movement behind the text would count as glyphs.
Legibility legibility(const Picture& shown, const Picture& bare, engine::Rect2D rect, Rgb colour) {
  constexpr int kRing = 3;
  // Widens the rectangle to whole pixels, with high exclusive: a span from 10.4 to 20.2 covers
  // columns 10 to 20.
  const glm::ivec2 low(glm::floor(rect.min)), high(glm::ceil(rect.max));
  const glm::ivec2 size = high - low;
  std::vector<bool> mask(static_cast<std::size_t>(std::max(size.x * size.y, 0)));
  // Row by row, counted from the rectangle's corner. With low at (10, 20) and a width of 5, pixel
  // (12, 21) has index 1 * 5 + 2 = 7.
  const auto index = [&](int x, int y) {
    return static_cast<std::size_t>((y - low.y) * size.x + (x - low.x));
  };
  // The span starts inside out, left at the far edge and right at the near one, so the first pixel
  // found sets both. If none is found, left stays greater than right.
  Legibility found{0, 1.0f, rect.max.x, rect.min.x};
  for (int y = low.y; y < high.y; ++y)
    for (int x = low.x; x < high.x; ++x)
      if (near(shown.at(x, y), colour) && shown.at(x, y) != bare.at(x, y)) {
        mask[index(x, y)] = true;
        ++found.pixels;
        found.left = std::min(found.left, static_cast<float>(x));
        // Uses x + 1 because a pixel in column x reaches to the start of the next column.
        found.right = std::max(found.right, static_cast<float>(x + 1));
      }
  // Looks through the 7 by 7 square centred on the pixel, so diagonal neighbours count as well.
  const auto touches = [&](int x, int y) {
    for (int dy = -kRing; dy <= kRing; ++dy)
      for (int dx = -kRing; dx <= kRing; ++dx) {
        const int u = x + dx, v = y + dy;
        // The bounds must be tested before the mask is read, because index() gives a wrong or
        // out-of-range place for a pixel outside the rectangle.
        if (u >= low.x && u < high.x && v >= low.y && v < high.y && mask[index(u, v)]) return true;
      }
    return false;
  };
  std::vector<float> around;
  // Pixels outside the rectangle are not sampled, so a glyph at its edge is judged by the sides
  // that lie within.
  for (int y = low.y; y < high.y; ++y)
    for (int x = low.x; x < high.x; ++x)
      if (!mask[index(x, y)] && touches(x, y)) around.push_back(luminanceOf(shown.at(x, y)));
  if (around.empty()) return found;
  // Puts the median in its place without sorting everything. With an even count it is the upper of
  // the middle two: of 4 values, the one at index 2. A median keeps a few stray bright or dark
  // pixels from deciding the result.
  std::nth_element(around.begin(), around.begin() + static_cast<std::ptrdiff_t>(around.size() / 2),
                   around.end());
  const float behind = around[around.size() / 2];
  const float text = luminanceOf(colour);
  // The brighter value goes on top, so light text on dark and dark text on light are measured
  // alike. Text at 1.0 over 0.1 gives 1.05 / 0.15 = 7.
  found.contrast = (std::max(text, behind) + 0.05f) / (std::min(text, behind) + 0.05f);
  return found;
}

class GameScreenshotTest : public game_test::GameScreenshotFixture {
 protected:
  GameScreenshotTest() : GameScreenshotFixture("game") {}
};

TEST_F(GameScreenshotTest, TheWaitingBallCarriesItsNumber) {
  startGame();
  engine::GameObject* ball = controller().currentBall.get();
  ASSERT_NE(ball, nullptr);
  ASSERT_TRUE(TextManager::Instance);
  engine::GameObject* label = TextManager::Instance->labelOf(*ball);
  ASSERT_NE(label, nullptr) << "the waiting ball has a label";
  tick(2);
  engine::Text& number = *label->get_component<engine::Text>();
  const auto picture = shoot("labelled_ball");
  ASSERT_TRUE(picture->loaded());
  // Hides just the digits and shoots again without a tick, so the label's pixels are the ones that
  // change.
  number.set_enabled(false);
  const auto bare = shoot("unlabelled_ball");
  // A label without a layout becomes an empty rectangle, which the width check reports as a
  // failure.
  const engine::Rect2D rect = engine::layout_screen_rect(*label).value_or(engine::Rect2D{});
  EXPECT_GT(rect.size().x, 0.0f);
  const Legibility seen = legibility(*picture, *bare, rect, drawnColour(number));
  EXPECT_GT(seen.pixels, 50) << "the label's digits over the ball";
  EXPECT_GE(seen.contrast, kReadableContrast) << "the number on its ball";
  const float radius = ball->transform().local_scale().x * 0.5f;
  const glm::vec3 centre = ball->transform().position();
  // Projects the ball's left and right edges at the height of its centre, to compare with the
  // columns the digits really cover rather than with the wider label rectangle.
  const float left = screenOf(centre - glm::vec3(radius, 0.0f, 0.0f)).x;
  const float right = screenOf(centre + glm::vec3(radius, 0.0f, 0.0f)).x;
  EXPECT_GT(seen.left, left) << "the number stays inside its ball";
  EXPECT_LT(seen.right, right) << "the number stays inside its ball";
}

// Every colour of the ladder, lit as it rolls on the table, carries a number that reads on it.
TEST_F(GameScreenshotTest, EveryNumberReadsOnItsBallWhereItIsDrawn) {
  startGame();
  TextManager& labels = *TextManager::Instance;
  std::vector<engine::GameObject*> balls;
  // Exponents 1 to 11 give the numbers 2 to 2048.
  for (int exponent = 1; exponent <= 11; ++exponent) {
    engine::GameObject& ball = scene.create("Ball" + std::to_string(exponent));
    // Places the balls four to a row. Exponent 6 gets column 1 and row 1, so it stands at x = -2.1
    // + 1.4 = -0.7 and z = 0.5 + 2.2 = 2.7.
    const int column = (exponent - 1) % 4;
    const int row = (exponent - 1) / 4;
    ball.transform().set_position(
        {-2.1f + 1.4f * static_cast<float>(column), 0.4f, 0.5f + 2.2f * static_cast<float>(row)});
    // A diameter of 0.8 with the centre at height 0.4 rests the sphere on y = 0.
    ball.transform().set_local_scale(glm::vec3(0.8f));
    const std::int64_t num = std::int64_t{1} << exponent;
    ball.add_component<engine::MeshRenderer>(engine::meshes::two_tone_sphere(),
                                             controller().getMaterialByNum(num));
    labels.generateText(num, ball);
    balls.push_back(&ball);
  }
  tick();
  const auto picture = shoot("every_number");
  ASSERT_TRUE(picture->loaded());
  // All the numbers are hidden before one bare shot, so a single pair of pictures serves every
  // ball.
  for (engine::GameObject* ball : balls) labels.labelTextOf(*ball)->set_enabled(false);
  const auto bare = shoot("every_number_bare");
  for (engine::GameObject* ball : balls) {
    const engine::Text& number = *labels.labelTextOf(*ball);
    const engine::Rect2D rect = engine::layout_screen_rect(*labels.labelOf(*ball)).value_or(engine::Rect2D{});
    const Legibility seen = legibility(*picture, *bare, rect, drawnColour(number));
    std::cout << number.text() << " on its ball: contrast " << seen.contrast << "\n";
    EXPECT_GT(seen.pixels, 30) << number.text() << " is not drawn";
    EXPECT_GE(seen.contrast, kReadableContrast) << number.text() << " is hard to read on its ball";
  }
}

// The HUD over each theme's sky and table at 1080x1920: every text measured where it is drawn.
struct HudCase {
  glm::ivec2 screen;
  const char* language;
};

std::string hudCaseName(const ::testing::TestParamInfo<HudCase>& info) {
  // Test names may hold only letters, digits and underscores, so the hyphen in zh-Hans must not
  // get in. Every language other than en becomes zh, and 1080 by 1920 in English is named
  // 1080x1920_en.
  return std::to_string(info.param.screen.x) + "x" + std::to_string(info.param.screen.y) + "_" +
         (std::string_view(info.param.language) == "en" ? "en" : "zh");
}

class HudScreenshotTest : public game_test::GameScreenshotFixture, public ::testing::WithParamInterface<HudCase> {
 protected:
  // The case name goes into the file prefix so that the cases don't overwrite each other's
  // pictures, as in hud_720x1280_zh_theme1.png. The index 0 is a filler that hudCaseName does not
  // read.
  HudScreenshotTest() : GameScreenshotFixture("hud_" + hudCaseName({GetParam(), 0}), GetParam().screen) {}

  // As a member it is made before SetUp and destroyed after TearDown, so the language is chosen
  // before the scene is built.
  ui_test::LanguageScope language{GetParam().language};
};

TEST_P(HudScreenshotTest, TheHudReadsOnEveryTheme) {
  startGame();
  const char* const names[] = {"MaxScoreCaption", "MaxScore",       "ScoreCaption",
                               "Score",           "BallNumCaption", "BallNum"};
  for (int theme = 1; theme <= 5; ++theme) {
    ASSERT_TRUE(controller().applyTheme(theme));
    tick(2);
    for (const char* name : names) ASSERT_NE(scene.find(name), nullptr) << name;
    const auto picture = shoot("theme" + std::to_string(theme));
    ASSERT_TRUE(picture->loaded());
    // Every text is hidden for the bare shot, and the loop below turns each one on again. Without
    // that the next theme's first picture would have no texts to measure.
    for (const char* name : names) scene.find(name)->get_component<engine::Text>()->set_enabled(false);
    const auto bare = shoot("theme" + std::to_string(theme) + "_bare");
    for (const char* name : names) {
      engine::GameObject* object = scene.find(name);
      engine::Text& text = *object->get_component<engine::Text>();
      text.set_enabled(true);
      const engine::Rect2D rect = engine::layout_screen_rect(*object).value_or(engine::Rect2D{});
      const Legibility seen = legibility(*picture, *bare, rect, drawnColour(text));
      EXPECT_GT(seen.pixels, 50) << name << " is not drawn on theme " << theme;
      EXPECT_GE(seen.contrast, kReadableContrast) << name << " is hard to read on theme " << theme;
    }
  }
}

// Four screen sizes in two languages make eight cases. The sizes cover 9:16 at two resolutions, a
// taller phone and a 3:4 tablet shape.
INSTANTIATE_TEST_SUITE_P(SizesAndLanguages, HudScreenshotTest,
                         ::testing::Values(HudCase{{720, 1280}, "zh-Hans"}, HudCase{{1080, 1920}, "zh-Hans"},
                                           HudCase{{1080, 2340}, "zh-Hans"}, HudCase{{1536, 2048}, "zh-Hans"},
                                           HudCase{{720, 1280}, "en"}, HudCase{{1080, 1920}, "en"},
                                           HudCase{{1080, 2340}, "en"}, HudCase{{1536, 2048}, "en"}),
                         hudCaseName);

TEST_F(GameScreenshotTest, AComboShowsItsBanner) {
  startGame();
  ASSERT_TRUE(TextManager::Instance);
  engine::GameObject* banner = TextManager::Instance->combo.get();
  ASSERT_NE(banner, nullptr);
  TextManager::Instance->generateComboText(3);
  // 12 frames are 0.2 seconds at 60 a second, well within the half second the banner stays up.
  tick(12);
  ASSERT_TRUE(banner->active_in_hierarchy()) << "the banner shows during its half second";
  const auto picture = shoot("combo");
  ASSERT_TRUE(picture->loaded());
  const engine::Rect2D rect = engine::layout_screen_rect(*banner).value_or(engine::Rect2D{});
  // A flat fill would give a single colour, so several colours are needed to show that a picture
  // was drawn.
  EXPECT_GE(picture->colours(rect), 4u) << "the combo picture is drawn in the banner's place";
}

}  // namespace
