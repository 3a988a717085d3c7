/*
 * Checks that an Image takes its native size from a real PNG, measured through NullRenderer. SDL
 * writes the picture into a temporary folder, Resources finds it there, and the renderer's text
 * measurer reports its size.
 */
#include "engine/ui/image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/render/null_renderer.h"
#include "engine/resources/resources.h"
#include "support/temp_dir.h"
#include "ui_scene.h"

namespace {

// Returns void because the ASSERT macros leave the function with a plain return.
void write_png(const std::filesystem::path& file, int width, int height) {
  std::filesystem::create_directories(file.parent_path());
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(surface, nullptr);
  ASSERT_EQ(IMG_SavePNG(surface, file.c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(surface);
}

using NativeSizeTest = ui_test::UiScene;

TEST_F(NativeSizeTest, PictureSizeComesFromThePictureFile) {
  const test_support::TempDir folder;
  write_png(folder / "UI/button.png", 300, 120);
  const engine::Resources resources({}, folder.path());
  // The lambda holds resources by reference, so resources must be declared before the renderer and
  // outlive it.
  const engine::NullRenderer renderer([&resources](std::string_view picture) { return resources.find_picture(picture); });
  const engine::TextMeasurer& measurer = renderer.text_measurer();

  auto& image = *panel("image", {0, 0}, {10, 10}).get_component<engine::Image>();
  image.set_picture("UI/button");
  image.set_native_size(measurer);
  EXPECT_EQ(layout_of(image.game_object()).size(), glm::vec2(300, 120));
  // The rect already measures 300 by 120 here, so an unknown size must neither reset it to 10 by
  // 10 nor empty it.
  image.set_picture("UI/missing");
  image.set_native_size(measurer);
  EXPECT_EQ(layout_of(image.game_object()).size(), glm::vec2(300, 120)) << "an unknown size keeps the rect";
}

}  // namespace
