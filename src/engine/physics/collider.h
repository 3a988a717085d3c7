#pragma once
// Collision shapes as components: a sphere, a box or a plane on their object's body. Colliders on
// an object without a Rigidbody make a static body; the transform's scale applies to the shape.
// Several colliders on one object make one body, whose friction and bounciness are the first's.

#include <glm/glm.hpp>
#include <variant>

#include "engine/scene/component.h"

namespace engine {

/// A sphere in the object's own space, before scale.
struct SphereShape {
  float radius = 0.5f;
  glm::vec3 centre{0.0f};
};

/// A box of full edge lengths `size` in the object's own space, before scale.
struct BoxShape {
  glm::vec3 size{1.0f};
  glm::vec3 centre{0.0f};
};

/// The points p with dot(normal, p) == offset in the object's own space (normal of length 1);
/// solid below, free above.
struct PlaneShape {
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  float offset = 0.0f;
};

using ShapeDescription = std::variant<SphereShape, BoxShape, PlaneShape>;

class Collider : public Component {
 public:
  /// The shape in the object's own space, before scale.
  [[nodiscard]] virtual ShapeDescription shape() const = 0;

  [[nodiscard]] float friction() const noexcept { return friction_; }
  /// Sliding friction, 0 (ice) and up; averaged with the other body's. Usually 0.6.
  void set_friction(float friction);
  [[nodiscard]] float bounciness() const noexcept { return bounciness_; }
  /// Restitution from 0 (no bounce) to 1 (keeps its speed); averaged with the other body's. Usually 0.
  void set_bounciness(float bounciness);

 protected:
  Collider() = default;
  void on_enable() override;
  void on_disable() override;
  /// Has the body rebuilt before the next step or query.
  void shape_changed();

 private:
  float friction_ = 0.6f;
  float bounciness_ = 0.0f;
  bool in_world_ = false;  // between on_enable and on_disable
};

class SphereCollider final : public Collider {
 public:
  explicit SphereCollider(float radius = 0.5f, glm::vec3 centre = glm::vec3(0.0f));

  [[nodiscard]] ShapeDescription shape() const override { return shape_; }
  [[nodiscard]] float radius() const noexcept { return shape_.radius; }
  /// Radius before scale (the largest scale axis applies); must be positive.
  void set_radius(float radius);
  [[nodiscard]] glm::vec3 centre() const noexcept { return shape_.centre; }
  /// Offset from the object's position in its own space; scale applies.
  void set_centre(glm::vec3 centre);

 private:
  SphereShape shape_;
};

class BoxCollider final : public Collider {
 public:
  explicit BoxCollider(glm::vec3 size = glm::vec3(1.0f), glm::vec3 centre = glm::vec3(0.0f));

  [[nodiscard]] ShapeDescription shape() const override { return shape_; }
  [[nodiscard]] glm::vec3 size() const noexcept { return shape_.size; }
  /// Full edge lengths before scale; each must be positive.
  void set_size(glm::vec3 size);
  [[nodiscard]] glm::vec3 centre() const noexcept { return shape_.centre; }
  /// Offset from the object's position in its own space; scale applies.
  void set_centre(glm::vec3 centre);

 private:
  BoxShape shape_;
};

/// An endless plane; always static (a Rigidbody with mass leaves it out). Scale does not change it.
class PlaneCollider final : public Collider {
 public:
  /// The default is the object's up through its position.
  explicit PlaneCollider(glm::vec3 normal = glm::vec3(0.0f, 1.0f, 0.0f), float offset = 0.0f);

  [[nodiscard]] ShapeDescription shape() const override { return shape_; }
  [[nodiscard]] glm::vec3 normal() const noexcept { return shape_.normal; }
  /// Any non-zero length; kept normalised.
  void set_normal(glm::vec3 normal);
  [[nodiscard]] float offset() const noexcept { return shape_.offset; }
  /// Distance of the plane from the object's position along the normal.
  void set_offset(float offset);

 private:
  PlaneShape shape_;
};

}  // namespace engine
