/*
 * Checks engine::half_size, which makes the next smaller mip level, on tiny hand-made RGBA images.
 */
#include "engine/render/gl/gl_mip_levels.h"

#include <gtest/gtest.h>

namespace {

engine::RgbaImage image(glm::ivec2 size, std::vector<std::uint8_t> pixels) { return {size, std::move(pixels)}; }

TEST(HalfSizeTest, EachPixelIsTheRoundedMeanOfTheFourItCovers) {
  // 2x2: red, green / blue, white at half alpha.
  const engine::RgbaImage half = engine::half_size(
      image({2, 2}, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128}));
  EXPECT_EQ(half.size, glm::ivec2(1, 1));
  // Red sums to 255 + 0 + 0 + 255 = 510, and 510 / 4 = 127.5 rounds up to 128. Alpha is (3 * 255 +
  // 128) / 4 = 223.25, so 223.
  EXPECT_EQ(half.pixels, (std::vector<std::uint8_t>{128, 128, 128, 223}));
}

TEST(HalfSizeTest, OddAndThinSidesRoundDownButNeverReachZero) {
  struct Case {
    glm::ivec2 from, to;
  };
  // Halving 3x5 gives 1x2, while a side of 1 stays 1 instead of becoming 0.
  for (const Case c : {Case{{3, 5}, {1, 2}}, Case{{1, 8}, {1, 4}}, Case{{9, 1}, {4, 1}}, Case{{1, 1}, {1, 1}}}) {
    const std::vector<std::uint8_t> grey(static_cast<std::size_t>(c.from.x * c.from.y) * 4, 90);
    const engine::RgbaImage half = engine::half_size(image(c.from, grey));
    EXPECT_EQ(half.size, c.to) << c.from.x << "x" << c.from.y;
    EXPECT_EQ(half.pixels, std::vector<std::uint8_t>(static_cast<std::size_t>(c.to.x * c.to.y) * 4, 90))
        << "a flat picture stays flat";
  }
}

}  // namespace
