/*
 * Checks text sizes estimated from characters and font size, and picture sizes read from the first
 * bytes of a PNG. The text test runs a table through measure(). The picture test writes files into
 * a temporary folder, finds them through Resources, and lets an Image take its native size from
 * the measurer.
 */
#include "engine/ui/headless_text_measurer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/resources/resources.h"
#include "support/temp_dir.h"
#include "ui_scene.h"

namespace {

using engine::TextRun;

TextRun run(std::string text, float size) { return {std::move(text), {size, glm::vec4(1.0f), false}}; }

// Expected sizes follow from 0.55 of the font size per ASCII letter, the full size per Chinese
// character and 1.2 of the largest size per line. A max_width of 0 means no wrapping. At 12, two
// letters of 5.5 fit on a line, so "aaaaa" takes three lines: 11 by 36.
TEST(HeadlessTextMeasurer, EstimatesWidthsAndLines) {
  struct Case {
    const char* name;
    std::vector<TextRun> runs;
    float max_width;
    glm::vec2 expected;
  };
  const std::vector<Case> cases = {
      {"nothing", {}, 0, {0, 0}},
      {"ascii", {run("abcd", 10)}, 0, {22, 12}},
      {"chinese", {run("红包", 10)}, 0, {20, 12}},
      {"mixed sizes on a line", {run("ab", 10), run("中", 20)}, 0, {31, 24}},
      {"line break", {run("a\nbcd", 10)}, 0, {16.5f, 24}},
      {"trailing break", {run("a\n", 10)}, 0, {5.5f, 24}},
      {"wrapped", {run("aaaaa", 10)}, 12, {11, 36}},
      {"too narrow for one character", {run("中中", 10)}, 5, {10, 24}},
  };
  const engine::HeadlessTextMeasurer measurer;
  for (const Case& c : cases) {
    const glm::vec2 size = measurer.measure(c.runs, c.max_width);
    EXPECT_NEAR(size.x, c.expected.x, 1e-4f) << c.name;
    EXPECT_NEAR(size.y, c.expected.y, 1e-4f) << c.name;
  }
}

void write_bytes(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  // The temporary stream closes at the end of this statement, so the bytes are on disk before a
  // test reads them.
  std::ofstream(file, std::ios::binary) << bytes;
}

// The first 24 bytes of a PNG of `width` x `height` (sizes below 65536).
std::string png_header(unsigned width, unsigned height) {
  // The explicit lengths keep the zero bytes: without them the second literal would end at its
  // first character.
  std::string bytes = std::string("\x89PNG\r\n\x1a\n", 8) + std::string("\0\0\0\x0dIHDR", 8);
  // PNG stores sizes with the high byte first, so 300 becomes 0, 0, 1, 44.
  for (unsigned value : {width, height})
    bytes += std::string{'\0', '\0', static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)};
  return bytes;
}

using NativeSizeTest = ui_test::UiScene;

TEST_F(NativeSizeTest, PictureSizeComesFromThePngHeader) {
  const test_support::TempDir folder;
  write_bytes(folder / "UI/button.png", png_header(300, 120));
  write_bytes(folder / "UI/broken.png", "not a picture");
  const engine::Resources resources({}, folder.path());
  const engine::HeadlessTextMeasurer measurer(&resources);

  EXPECT_EQ(measurer.picture_size("UI/button"), glm::ivec2(300, 120));
  EXPECT_EQ(measurer.picture_size("UI/broken"), std::nullopt);
  EXPECT_EQ(measurer.picture_size("UI/missing"), std::nullopt);
  EXPECT_EQ(engine::HeadlessTextMeasurer().picture_size("UI/button"), std::nullopt) << "no resources";

  auto& image = *panel("image", {0, 0}, {10, 10}).get_component<engine::Image>();
  image.set_picture("UI/button");
  image.set_native_size(measurer);
  EXPECT_EQ(layout_of(image.game_object()).size(), glm::vec2(300, 120));
  image.set_picture("UI/missing");
  image.set_native_size(measurer);
  EXPECT_EQ(layout_of(image.game_object()).size(), glm::vec2(300, 120)) << "an unknown size keeps the rect";
}

}  // namespace
