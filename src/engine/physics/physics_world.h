#pragma once
// The physics of one scene: a Bullet dynamics world stepped once per fixed step, contact-begin
// callbacks after each step and ray casts. Bodies come from Rigidbody and collider components.
//
// A step: bodies of destroyed or deactivated objects leave, changed bodies are rebuilt, moved
// transforms teleport their bodies; one 0.02 s solver step; simulated poses go to the
// transforms; then each pair that began touching gets one contact-begin on both objects (pairs
// in the order their bodies were made, the older body first). A contact's relative velocity is
// the other body's velocity minus the receiver's, both from before the step. Callbacks run after
// the solver and may destroy, move, push or create bodies; a body that is being destroyed or has
// left the world gets no further callbacks, and nobody hears of touching it.

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>

#include "engine/physics/body_cache.h"
#include "engine/scene/life.h"

namespace engine {

class GameObject;
class Scene;
class Rigidbody;
class Collider;

namespace physics_detail {
class PhysicsBody;
}

/// A set of GameObject layers, bit n for layer n.
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
/// The mask of a single layer 0..31 (empty for others).
[[nodiscard]] constexpr LayerMask layer_mask(int layer) noexcept {
  return layer >= 0 && layer < 32 ? LayerMask{1} << layer : LayerMask{0};
}

/// The nearest body a ray met.
struct RayHit {
  GameObject* object = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // the surface normal at the point, facing the ray
  float distance = 0.0f;
};

class PhysicsWorld : public Living {
  struct Key {
    explicit Key() = default;
  };

 public:
  /// Rays longer than this are cut to it.
  static constexpr float kMaxRayDistance = 10000.0f;

  PhysicsWorld(Key, Scene& scene);
  ~PhysicsWorld() override;

  /// The scene's world, made on first use; it lives as long as the scene.
  [[nodiscard]] static PhysicsWorld& of(Scene& scene);
  /// The scene's world if it has one yet.
  [[nodiscard]] static PhysicsWorld* find(const Scene& scene);

  [[nodiscard]] glm::vec3 gravity() const;
  /// Acceleration of every dynamic body, usually (0, -9.81, 0).
  void set_gravity(glm::vec3 gravity);

  [[nodiscard]] bool sleeping_allowed() const noexcept;
  /// Off: no body ever sleeps, whatever its own setting (benchmarks want this).
  void set_sleeping_allowed(bool allowed);

  /// The nearest body on `layers` that the ray from `origin` along `direction` meets within
  /// `max_distance`; a body the ray starts inside is not met.
  [[nodiscard]] std::optional<RayHit> ray_cast(glm::vec3 origin, glm::vec3 direction,
                                               float max_distance = kMaxRayDistance,
                                               LayerMask layers = kAllLayers);

  /// Bodies in the simulation now.
  [[nodiscard]] std::size_t body_count();

 private:
  struct State;

  /// A component of `object` changed: its body is rebuilt before the next use, or leaves now.
  void object_changed(GameObject& object);
  /// The body of `object` rebuilt and moved to its transform as needed; nullptr when it has none.
  [[nodiscard]] physics_detail::PhysicsBody* ready_body(GameObject& object);
  /// The body of `object` for reading its motion: rebuilt only when its build is out of date, as a
  /// move of the transform alone changes no velocity.
  [[nodiscard]] physics_detail::PhysicsBody* motion_body(GameObject& object,
                                                         physics_detail::BodyCache& cache);
  void step();
  void prepare_bodies();
  void deliver_contacts();

  Scene& scene_;
  std::unique_ptr<State> state_;

  friend class Rigidbody;
  friend class Collider;
};

}  // namespace engine
