#include "game/ball_materials.h"

#include <array>
#include <string>

#include "game/ball_ladder.h"

namespace {

// One hue per pair, ordered round the colour wheel so that neighbouring numbers differ clearly.
constexpr std::array<glm::vec3, ladder::kMaterialPairCount> kPairColours{{
    {0.96f, 0.82f, 0.30f},  // 2: amber
    {1.00f, 0.55f, 0.36f},  // 4: coral
    {0.90f, 0.22f, 0.21f},  // 8: red
    {0.93f, 0.25f, 0.48f},  // 16: pink
    {0.67f, 0.28f, 0.74f},  // 32: purple
    {0.36f, 0.42f, 0.75f},  // 64: indigo
    {0.16f, 0.71f, 0.96f},  // 128: sky
    {0.15f, 0.65f, 0.60f},  // 256: teal
    {0.40f, 0.73f, 0.42f},  // 512: green
    {0.83f, 0.88f, 0.34f},  // 1024: lime
    {1.00f, 0.77f, 0.00f},  // 2048: gold
}};

// The lower half is the same hue, darker: a ball turned over by a knock still reads as its number.
constexpr float kLowerHalfShade = 0.7f;

engine::Material ball_material(std::string name, glm::vec3 colour) {
  engine::Material material;
  material.name = std::move(name);
  material.color = glm::vec4(colour, 1.0f);
  return material;
}

}  // namespace

std::vector<engine::Material> make_ball_materials() {
  std::vector<engine::Material> materials;
  materials.reserve(kPairColours.size() * 2);
  for (std::size_t pair = 0; pair < kPairColours.size(); ++pair) {
    const glm::vec3 upper = kPairColours[pair];
    const glm::vec3 lower = upper * kLowerHalfShade;
    const std::string base = "Ball" + std::to_string(pair);
    materials.push_back(ball_material(base + "_upper", upper));
    materials.push_back(ball_material(base + "_lower", lower));
  }
  return materials;
}
