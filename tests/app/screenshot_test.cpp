/*
 * Runs the game on SDL's offscreen video driver, lets it save one frame as a PNG, and judges that
 * picture by sampling pixels. No reference image is compared: the checks are the exact size, a
 * minimum number of different colours, and enough near-white pixels near the top. A machine where
 * no window can be opened skips the test, while other failures of the game fail it.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>

#include "support/run_process.h"
#include "support/temp_dir.h"

namespace {

using test_support::run_command;
using test_support::zubrolo_path;

struct Rgb {
  int r, g, b;
};

// Rows are found through pitch, the row length in bytes, which can exceed width times pixel size.
// The pixel is copied bytewise because it may be 3 bytes wide and unaligned.
Rgb pixel_at(SDL_Surface* surface, int x, int y_from_top) {
  const auto* row = static_cast<const Uint8*>(surface->pixels) + y_from_top * surface->pitch;
  Uint32 value = 0;
  std::memcpy(&value, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
  Uint8 r = 0, g = 0, b = 0;
  SDL_GetRGB(value, surface->format, &r, &g, &b);
  return {r, g, b};
}

// The window at the full screen size, saved by the game itself while it plays.
TEST(ScreenshotTest, GameInPlayIsDrawnWithItsTexts) {
  test_support::TempDir dir;
  const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + zubrolo_path().string() +
                              " --quiet --frames 90 --seed 2 --autoplay --screenshot " + (dir / "shot.png").string() +
                              " --screenshot-frame 80 --data-dir " + (dir / "data").string() + " 2>" +
                              (dir / "stderr.txt").string();
  const int code = run_command(command);
  // Only the window error counts as a reason to skip; another non-zero exit falls through to the
  // assertion.
  if (code != 0 && test_support::read_file(dir / "stderr.txt").find("cannot open a window") != std::string::npos)
    GTEST_SKIP() << "no GL context here: " << test_support::read_file(dir / "stderr.txt").substr(0, 300);
  ASSERT_EQ(code, 0) << test_support::read_file(dir / "stderr.txt").substr(0, 2000);

  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> shot(IMG_Load((dir / "shot.png").c_str()), &SDL_FreeSurface);
  ASSERT_NE(shot, nullptr) << IMG_GetError();
  EXPECT_EQ(shot->w, 1080);
  EXPECT_EQ(shot->h, 1920);

  std::set<int> colours;
  for (int y = 0; y < shot->h; y += 40)
    for (int x = 0; x < shot->w; x += 40) {
      const Rgb p = pixel_at(shot.get(), x, y);
      // Each channel is cut to 8 levels and packed into one number, so close shades count once:
      // white gives 7 * 64 + 7 * 8 + 7 = 511.
      colours.insert((p.r / 32) * 64 + (p.g / 32) * 8 + p.b / 32);
    }
  EXPECT_GE(colours.size(), 6u) << "a drawn table, balls and texts give many colours";

  // The score texts at the top are light on the darker background.
  int text_pixels = 0;
  for (int y = 40; y < 240; y += 2)
    for (int x = 0; x < shot->w; x += 2) {
      const Rgb p = pixel_at(shot.get(), x, y);
      if (p.r > 225 && p.g > 225 && p.b > 225) ++text_pixels;
    }
  EXPECT_GT(text_pixels, 200) << "the game screen's texts are drawn";
}

}  // namespace
