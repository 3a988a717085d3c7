#pragma once
// The scene's sun: a light shining along its object's forward direction, plus the ambient light
// that reaches every lit surface. The renderer uses the first active one (or a default light).

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace engine {

class DirectionalLight : public Component {
 public:
  /// Colour times intensity of the direct light.
  glm::vec3 color{1.0f, 0.96f, 0.9f};
  float intensity = 1.0f;
  /// Light reaching surfaces that face away from the sun.
  glm::vec3 ambient{0.38f, 0.40f, 0.45f};
};

}  // namespace engine
