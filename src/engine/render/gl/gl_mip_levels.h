#pragma once
// Mip levels of a picture made on the CPU. The software rasteriser would otherwise compile a blit
// shader for glGenerateMipmap while the first frame waits, and a box filter is what it does anyway.

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

/// Straight RGBA, 4 bytes a pixel, rows packed with no padding.
struct RgbaImage {
  glm::ivec2 size{0};
  std::vector<std::uint8_t> pixels;
};

/// The next mip level of `image`: each side halved (rounded down, at least 1), each pixel the mean
/// of the 2x2 pixels it covers (fewer at an odd edge). `image` must hold size.x * size.y pixels.
[[nodiscard]] RgbaImage half_size(const RgbaImage& image);

}  // namespace engine
