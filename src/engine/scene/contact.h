#pragma once
// What a component learns when its body begins to touch another.

#include <glm/glm.hpp>

namespace engine {

class GameObject;

struct Contact {
  GameObject* other = nullptr;   // the object on the other side
  glm::vec3 point{0.0f};         // a world point of the touch
  glm::vec3 normal{0.0f};        // from the other body towards this one
  glm::vec3 relative_velocity{0.0f};
};

}  // namespace engine
