#pragma once
// A half-line in world space: where a screen point looks into the scene, or where a ray cast goes.

#include <glm/glm.hpp>

namespace engine {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length

  /// The point `distance` units along the ray.
  [[nodiscard]] glm::vec3 point_at(float distance) const noexcept { return origin + direction * distance; }
};

}  // namespace engine
