#include "engine/render/window_geometry.h"

#include <gtest/gtest.h>

namespace {

struct FitCase {
  glm::ivec2 screen;
  glm::ivec2 desktop;
  glm::ivec2 window;
};

TEST(WindowGeometryTest, WindowShrinksToFitTheDesktopKeepingItsShape) {
  const FitCase cases[] = {
      {{1080, 1920}, {1920, 1080}, {547, 972}},    // 0.9 of the desktop's height
      {{1080, 1920}, {3840, 2160}, {1080, 1920}},  // room enough: full size
      {{360, 640}, {1920, 1080}, {360, 640}},      // never scaled up
      {{1080, 1920}, {500, 4000}, {450, 800}},     // the width limits
  };
  for (const FitCase& c : cases) EXPECT_EQ(engine::fit_window_size(c.screen, c.desktop), c.window);
}

TEST(WindowGeometryTest, LetterboxCentresThePicture) {
  const engine::PixelRect tall = engine::letterbox({1080, 1920}, {1000, 1000});
  EXPECT_EQ(tall.size, glm::ivec2(563, 1000));
  EXPECT_EQ(tall.origin, glm::ivec2(218, 0));
  const engine::PixelRect exact = engine::letterbox({1080, 1920}, {540, 960});
  EXPECT_EQ(exact.origin, glm::ivec2(0));
  EXPECT_EQ(exact.size, glm::ivec2(540, 960));
}

struct PointCase {
  glm::vec2 window_point;
  glm::vec2 screen_point;
};

TEST(WindowGeometryTest, WindowPointsBecomeScreenPixelsFromTheBottomLeft) {
  // A 1080 x 1920 screen in a 540 x 960 window: half scale, y flipped.
  const PointCase exact[] = {{{0, 0}, {0, 1920}}, {{540, 960}, {1080, 0}}, {{100, 200}, {200, 1520}}};
  for (const PointCase& c : exact)
    EXPECT_EQ(engine::window_to_screen(c.window_point, {540, 960}, {1080, 1920}), c.screen_point);
  // A wider window pillarboxes the screen: its left bar maps to the screen's edge.
  const PointCase boxed[] = {{{500, 480}, {540, 960}}, {{10, 480}, {0, 960}}, {{995, 0}, {1080, 1920}}};
  for (const PointCase& c : boxed)
    EXPECT_EQ(engine::window_to_screen(c.window_point, {1000, 960}, {1080, 1920}), c.screen_point);
}

}  // namespace
