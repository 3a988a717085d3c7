#pragma once
// One object's Bullet body, made from its enabled Rigidbody and colliders: building, the pose
// kept in step with the transform both ways, and the motion settings. Internal to the physics
// module; the components and the world use it.

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "engine/physics/collision_shapes.h"
#include "engine/scene/life.h"

class btDiscreteDynamicsWorld;
class btRigidBody;

namespace engine {
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace engine::physics_detail {

enum class BodyKind { Static, Kinematic, Dynamic };

class PhysicsBody {
 public:
  PhysicsBody(std::uint64_t id, GameObject& object);
  PhysicsBody(const PhysicsBody&) = delete;
  PhysicsBody& operator=(const PhysicsBody&) = delete;
  ~PhysicsBody();

  /// Registration order: pairs and iteration are sorted by it.
  [[nodiscard]] std::uint64_t id() const noexcept { return id_; }
  /// The object while it exists, is active and is not being destroyed; nullptr otherwise.
  [[nodiscard]] GameObject* live_object() const;
  [[nodiscard]] const Ref<GameObject>& object() const noexcept { return object_; }
  [[nodiscard]] BodyKind kind() const noexcept { return kind_; }
  [[nodiscard]] btRigidBody* rigid_body() const noexcept { return body_.get(); }
  [[nodiscard]] bool in_world() const noexcept { return in_world_; }

  /// Makes the Bullet body anew from the enabled components, keeping velocities; false when none is left.
  [[nodiscard]] bool rebuild(btDiscreteDynamicsWorld& world, bool world_sleeping);
  void remove_from(btDiscreteDynamicsWorld& world);
  /// Teleports to the transform if the game moved it; false when its scale changed (rebuild).
  [[nodiscard]] bool follow_transform(btDiscreteDynamicsWorld& world);
  /// Built from the components as they are, at the scale of the live object's transform.
  [[nodiscard]] bool built_for(const Transform& transform) const;
  /// Writes the pose of a moving dynamic body to the transform.
  void write_transform();
  /// Damping, freezes, continuous collision and sleeping from `settings`.
  void apply_motion(const Rigidbody& settings, bool world_sleeping);
  /// apply_motion with the object's own Rigidbody, when it has one.
  void refresh_motion(bool world_sleeping);
  void remember_velocity();
  /// World velocity remembered before the last step.
  [[nodiscard]] glm::vec3 velocity_before_step() const noexcept { return velocity_before_step_; }

  bool dirty = true;  // components changed since the last build

 private:
  void teleport(btDiscreteDynamicsWorld& world, glm::vec3 position, glm::quat rotation);
  void add_to(btDiscreteDynamicsWorld& world);

  std::uint64_t id_;
  Ref<GameObject> object_;
  BodyKind kind_ = BodyKind::Static;
  BuiltShape shape_;
  std::unique_ptr<btRigidBody> body_;
  bool in_world_ = false;
  glm::vec3 synced_position_{0.0f};
  glm::quat synced_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 built_scale_{1.0f};
  std::uint64_t synced_changes_ = 0;  // the transform's count when the pose above was taken
  glm::vec3 velocity_before_step_{0.0f};
};

}  // namespace engine::physics_detail
