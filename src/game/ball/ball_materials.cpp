#include "game/ball/ball_materials.h"

#include <string>

namespace {

constexpr glm::vec3 kDarkLabel{0.1f, 0.08f, 0.12f};

// Hues kept away from the five table surfaces (green, blue, wine, purple, mint), and neighbours on
// the ladder (2048 is followed by 4K) far apart in hue or lightness. Every ball is light enough for
// a dark number: the light shining on a ball only raises the contrast, where it would lower it
// under a white number.
constexpr std::array<BallLook, ladder::kMaterialPairCount> kLooks{{
    {{1.00f, 0.88f, 0.30f}, kDarkLabel},  // 2: yellow
    {{1.00f, 0.52f, 0.10f}, kDarkLabel},  // 4: orange
    {{1.00f, 0.20f, 0.28f}, kDarkLabel},  // 8: red
    {{1.00f, 0.52f, 0.78f}, kDarkLabel},  // 16: pink
    {{0.30f, 0.78f, 1.00f}, kDarkLabel},  // 32: sky
    {{0.76f, 0.40f, 0.98f}, kDarkLabel},  // 64: lilac
    {{0.62f, 0.90f, 0.22f}, kDarkLabel},  // 128: lime
    {{1.00f, 0.70f, 0.65f}, kDarkLabel},  // 256: peach
    {{0.45f, 0.96f, 0.86f}, kDarkLabel},  // 512: aqua
    {{0.82f, 0.60f, 0.00f}, kDarkLabel},  // 1024: gold
    {{0.80f, 0.82f, 0.86f}, kDarkLabel},  // 2048: silver
}};

}  // namespace

const std::array<BallLook, ladder::kMaterialPairCount>& ballLooks() { return kLooks; }

glm::vec4 ballLabelColour(std::int64_t num) {
  const auto index = static_cast<std::size_t>(ladder::materialPairOf(num, ladder::ballAndMaterialTable()));
  return glm::vec4(kLooks[index].label, 1.0f);
}

std::vector<engine::Material> make_ball_materials() {
  std::vector<engine::Material> materials;
  materials.reserve(kLooks.size());
  for (std::size_t index = 0; index < kLooks.size(); ++index) {
    engine::Material material;
    material.name = "Ball" + std::to_string(index);
    material.color = glm::vec4(kLooks[index].colour, 1.0f);
    materials.push_back(std::move(material));
  }
  return materials;
}
