#pragma once
// How a surface looks: a colour, optionally a picture multiplied by it, lit by the scene's light
// or not. A plain value: renderers copy it, and changing one copy changes no other object.

#include <glm/glm.hpp>
#include <string>

namespace engine {

struct Material {
  std::string name;       // for logs and the game's material lists
  glm::vec4 color{1.0f};  // alpha below 1 draws the surface see-through
  std::string texture;    // resource path of a picture; empty: plain colour
  bool unlit = false;     // true: the colour as it is, ignoring the light

  bool operator==(const Material&) const = default;
};

}  // namespace engine
