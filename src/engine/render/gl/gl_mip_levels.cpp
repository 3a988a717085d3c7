/*
 * Makes the next smaller mip level by averaging four source pixels per channel for each target
 * pixel. Repeated calls on the result lead down to 1x1, which then maps to itself.
 */
#include "engine/render/gl/gl_mip_levels.h"

#include <algorithm>
#include <cstddef>

namespace engine {
namespace {

std::size_t offset(glm::ivec2 size, int x, int y) {
  return (static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x) + static_cast<std::size_t>(x)) * 4;
}

}  // namespace

RgbaImage half_size(const RgbaImage& image) {
  const glm::ivec2 from = glm::max(image.size, glm::ivec2(1));
  RgbaImage half{glm::max(from / 2, glm::ivec2(1)), {}};
  // The offset of the row just past the last one equals the whole image's byte count.
  half.pixels.resize(offset(half.size, 0, half.size.y));
  for (int y = 0; y < half.size.y; ++y)
    for (int x = 0; x < half.size.x; ++x) {
      // With a side of 1, left and right are both 0: the pixel counts twice and the divisor stays
      // 4.
      const int left = 2 * x, right = std::min(2 * x + 1, from.x - 1);
      const int top = 2 * y, bottom = std::min(2 * y + 1, from.y - 1);
      const std::size_t corners[] = {offset(from, left, top), offset(from, right, top), offset(from, left, bottom),
                                     offset(from, right, bottom)};
      for (std::size_t channel = 0; channel < 4; ++channel) {
        // For example 1, 2, 2, 2 gives (2 + 7) / 4 = 2, where plain truncation would give 1.
        unsigned sum = 2;  // rounds to nearest
        for (const std::size_t corner : corners) sum += image.pixels[corner + channel];
        half.pixels[offset(half.size, x, y) + channel] = static_cast<std::uint8_t>(sum / 4);
      }
    }
  return half;
}

}  // namespace engine
