/*
 * Checks the renderer that draws nothing but still answers layout questions. Text sizes are
 * estimated from character counts, and picture sizes are read from files found through a resolver,
 * so layout can run without a window or a font. The fixture writes small PNG files to a temporary
 * folder and supplies a resolver that looks there.
 */
#include "engine/render/null_renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

class NullRendererTest : public ::testing::Test {
 protected:
  // The pixels are left unpainted because only the size of the picture is tested.
  std::filesystem::path write_png(const std::string& name, int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    const std::filesystem::path path = folder / name;
    EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
    return path;
  }

  // Adds ".png" to the picture's name and returns nullopt when no such file exists. The lambda
  // holds `this`, so it must not be used after the fixture is gone.
  engine::PictureResolver resolver() {
    return [this](std::string_view picture) -> std::optional<std::filesystem::path> {
      const std::filesystem::path file = folder / (std::string(picture) + ".png");
      if (std::filesystem::exists(file)) return file;
      return std::nullopt;
    };
  }

  test_support::TempDir temp;
  const std::filesystem::path& folder = temp.path();
};

struct MeasureCase {
  const char* name;
  std::vector<engine::TextRun> runs;
  float max_width;
  glm::vec2 size;
};

TEST_F(NullRendererTest, EstimatesTextSizes) {
  const engine::NullRenderer renderer;
  const engine::TextStyle s20{.size = 20.0f};
  const engine::TextStyle s40{.size = 40.0f, .bold = true};
  const MeasureCase cases[] = {
      {"ASCII is 0.55 em", {{"Score", s20}}, 0.0f, {5 * 11.0f, 24.0f}},
      {"Chinese is 1 em", {{"你好世界", s20}}, 0.0f, {80.0f, 24.0f}},
      {"mixed sizes on a line", {{"ab", s20}, {"中", s40}}, 0.0f, {22.0f + 40.0f, 48.0f}},
      {"wrapped at the width", {{"你好世界", s20}}, 50.0f, {40.0f, 48.0f}},
      {"two lines", {{"a\nbb", s20}}, 0.0f, {22.0f, 48.0f}},
  };
  for (const MeasureCase& c : cases) {
    const glm::vec2 size = renderer.text_measurer().measure(c.runs, c.max_width);
    EXPECT_NEAR(size.x, c.size.x, 1e-3f) << c.name;
    EXPECT_NEAR(size.y, c.size.y, 1e-3f) << c.name;
  }
}

TEST_F(NullRendererTest, PictureSizesComeFromTheFiles) {
  write_png("Button.png", 120, 48);
  // This file exists, so the resolver finds it and the failure comes from reading it, a different
  // path from "Missing".
  std::ofstream(folder / "Broken.png") << "not a picture";
  const engine::NullRenderer renderer(resolver());
  const test_support::LogCapture log;
  EXPECT_EQ(renderer.text_measurer().picture_size("Button"), glm::ivec2(120, 48));
  EXPECT_EQ(renderer.text_measurer().picture_size("Missing"), std::nullopt);
  // Asked again on purpose: the failure must be remembered, or the error count below would be 3.
  EXPECT_EQ(renderer.text_measurer().picture_size("Missing"), std::nullopt);
  EXPECT_EQ(renderer.text_measurer().picture_size("Broken"), std::nullopt);
  EXPECT_TRUE(log.has_error("'Missing' not found"));
  EXPECT_TRUE(log.has_error("'Broken'"));
  EXPECT_EQ(log.error_count(), 2u) << "each bad picture is reported once";
}

TEST_F(NullRendererTest, WithoutResolverAPathIsAFile) {
  // With no resolver given, the picture's name itself is opened as a path, extension included.
  const std::filesystem::path file = write_png("plain.png", 3, 5);
  const engine::NullRenderer renderer;
  EXPECT_EQ(renderer.text_measurer().picture_size(file.string()), glm::ivec2(3, 5));
}

TEST_F(NullRendererTest, DrawsNothingAndSavesNoScreenshot) {
  engine::NullRenderer renderer;
  renderer.begin_frame();
  renderer.draw_2d({});
  renderer.end_frame();
  // The result must be false, so a caller can tell that no file was written.
  EXPECT_FALSE(renderer.save_screenshot(folder / "shot.png"));
  EXPECT_FALSE(std::filesystem::exists(folder / "shot.png"));
}

}  // namespace
