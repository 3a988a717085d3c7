#pragma once
// A simulated body for its object: mass, velocities, damping, per-axis freezes, forces and
// impulses, kinematic motion, continuous collision and sleeping. Its shape comes from the
// colliders on the same object (none: it collides with nothing).
//
// The transform and the body: the body starts at the object's world pose; before every step, ray
// cast and call on the body, a transform that the game has changed since physics last wrote it
// moves the body there (a teleport that keeps its velocities); after every step the simulated
// pose is written to the transform. Kinematic and static bodies only ever follow their transform.

#include <cstdint>
#include <glm/glm.hpp>

#include "engine/physics/body_cache.h"
#include "engine/scene/component.h"

namespace engine {

namespace physics_detail {
class PhysicsBody;
}

/// Axes a body may not move along or turn about (world axes); combine with |.
enum class Freeze : std::uint8_t {
  None = 0,
  PositionX = 1 << 0,
  PositionY = 1 << 1,
  PositionZ = 1 << 2,
  RotationX = 1 << 3,
  RotationY = 1 << 4,
  RotationZ = 1 << 5,
  Position = PositionX | PositionY | PositionZ,
  Rotation = RotationX | RotationY | RotationZ,
  All = Position | Rotation,
};

[[nodiscard]] constexpr Freeze operator|(Freeze a, Freeze b) noexcept {
  return static_cast<Freeze>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
[[nodiscard]] constexpr Freeze operator&(Freeze a, Freeze b) noexcept {
  return static_cast<Freeze>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}
/// True when every axis of `axes` is frozen in `set`.
[[nodiscard]] constexpr bool frozen(Freeze set, Freeze axes) noexcept { return (set & axes) == axes; }

class Rigidbody final : public Component {
 public:
  /// `mass` in kilograms; 0 makes a static body.
  explicit Rigidbody(float mass = 1.0f);

  [[nodiscard]] float mass() const noexcept { return mass_; }
  /// Kilograms, 0 (static) or more.
  void set_mass(float mass);

  /// World velocity in units per second (zero while out of the world or not dynamic).
  [[nodiscard]] glm::vec3 velocity() const;
  /// Frozen axes keep zero.
  void set_velocity(glm::vec3 velocity);
  /// World angular velocity in radians per second.
  [[nodiscard]] glm::vec3 angular_velocity() const;
  /// Frozen rotation axes keep zero.
  void set_angular_velocity(glm::vec3 angular_velocity);

  [[nodiscard]] float linear_damping() const noexcept { return linear_damping_; }
  /// Fraction of the speed lost per second, 0..1: 0.5 halves it each second.
  void set_linear_damping(float damping);
  [[nodiscard]] float angular_damping() const noexcept { return angular_damping_; }
  /// Fraction of the spin lost per second, 0..1.
  void set_angular_damping(float damping);

  [[nodiscard]] Freeze freeze() const noexcept { return freeze_; }
  /// Any combination, at any time; velocities along newly frozen axes drop to zero.
  void set_freeze(Freeze axes);

  /// Force in world axes (newtons), acting through the next step only.
  void add_force(glm::vec3 force);
  /// Impulse in world axes (newton seconds): the velocity changes by impulse / mass at once.
  void add_impulse(glm::vec3 impulse);
  /// Impulse in the body's own axes: (0, 0, 1) pushes along its forward.
  void add_relative_impulse(glm::vec3 impulse);

  [[nodiscard]] bool kinematic() const noexcept { return kinematic_; }
  /// A kinematic body is moved only by its transform and pushes dynamic bodies out of its way.
  void set_kinematic(bool kinematic);

  [[nodiscard]] bool continuous() const noexcept { return continuous_; }
  /// Swept collision for fast bodies, so that they never pass through thin walls. On by default.
  void set_continuous(bool continuous);

  [[nodiscard]] bool sleeping_allowed() const noexcept { return sleeping_allowed_; }
  /// A body allowed to sleep stops being simulated after resting for two seconds.
  void set_sleeping_allowed(bool allowed);
  /// Resting and left out of the simulation until something wakes it.
  [[nodiscard]] bool sleeping() const;
  /// Simulated again at once (pushes and teleports wake a body too).
  void wake_up();

 protected:
  void on_enable() override;
  void on_disable() override;

 private:
  /// The body ready for use, or nullptr while it is not in the world.
  [[nodiscard]] physics_detail::PhysicsBody* body() const;
  [[nodiscard]] physics_detail::PhysicsBody* dynamic_body() const;
  // For reading velocities: a transform moved by the game is caught up with at the next step.
  [[nodiscard]] physics_detail::PhysicsBody* motion_body() const;
  void rebuild_body();
  void refresh_motion();

  mutable physics_detail::BodyCache motion_cache_;
  float mass_ = 1.0f;
  float linear_damping_ = 0.0f;
  float angular_damping_ = 0.0f;
  Freeze freeze_ = Freeze::None;
  bool kinematic_ = false;
  bool continuous_ = true;
  bool sleeping_allowed_ = true;
  bool in_world_ = false;  // between on_enable and on_disable
};

}  // namespace engine
