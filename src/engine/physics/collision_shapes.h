#pragma once
// Bullet shapes for the colliders of one object, with the transform's scale applied.

#include <glm/glm.hpp>
#include <memory>
#include <vector>

class btCollisionShape;

namespace engine {
class Collider;
}

namespace engine::physics_detail {

struct BuiltShape {
  std::vector<std::unique_ptr<btCollisionShape>> parts;  // owns every shape, the root included
  btCollisionShape* root = nullptr;
  bool empty = true;              // no collider: the body touches nothing
  float inscribed_radius = 0.0f;  // largest sphere about the body's origin inside the shape
  float friction = 0.6f;          // of the first collider
  float bounciness = 0.0f;

  BuiltShape();
  BuiltShape(BuiltShape&&) noexcept;
  BuiltShape& operator=(BuiltShape&&) noexcept;
  ~BuiltShape();
};

/// One shape for `colliders` (a compound when several or off-centre); planes only when not `dynamic`.
[[nodiscard]] BuiltShape build_shape(const std::vector<const Collider*>& colliders, glm::vec3 scale,
                                     bool dynamic);

}  // namespace engine::physics_detail
