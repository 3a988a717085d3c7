#pragma once
// Bodies stepped in Bullet alone, made with the settings the engine gives its own (box margins,
// continuous collision, no sleeping): the reference side of the physics benchmarks.

#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

namespace bench {

/// Pose, material and motion of one body; a mass of 0 makes it static.
struct RawBody {
  float mass = 0.0f;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float friction = 0.6f;
  float restitution = 0.0f;
  float linear_damping = 0.0f;
  float angular_damping = 0.0f;
  glm::vec3 linear_factor{1.0f};  // 0 along a frozen axis
  glm::vec3 angular_factor{1.0f};
};

/// A Bullet world like the engine's. Bullet's rules for combining materials are global: make the
/// engine's world first, so that both sides use the engine's.
class RawBulletWorld {
 public:
  RawBulletWorld();
  RawBulletWorld(const RawBulletWorld&) = delete;
  RawBulletWorld& operator=(const RawBulletWorld&) = delete;
  ~RawBulletWorld();

  /// A sphere of `radius` (already scaled).
  btRigidBody& add_sphere(float radius, const RawBody& body);
  /// A box of half edge lengths `half` (already scaled).
  btRigidBody& add_box(glm::vec3 half, const RawBody& body);
  /// The plane dot(normal, p) == offset in the body's own space, solid below; always static.
  btRigidBody& add_plane(glm::vec3 normal, float offset, const RawBody& body);

  /// One fixed step of the engine's 0.02 s.
  void step();

  [[nodiscard]] std::size_t body_count() const noexcept { return bodies_.size(); }

 private:
  btRigidBody& add(std::unique_ptr<btCollisionShape> shape, float inscribed_radius, const RawBody& body);

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

}  // namespace bench
