/*
 * Passes a component's settings, velocities and pushes to the Bullet body that the scene's
 * PhysicsWorld holds for its object. Settings are kept in fields here and so outlast the body,
 * while velocities and pushes go straight to a dynamic body and are dropped when there is none. A
 * new mass or kinematic flag reports the object to the world as changed; damping, freezes,
 * continuous collision and sleeping are applied to the existing body through apply_motion. Body
 * access depends on in_world_, which on_enable sets and on_disable clears.
 */
#include "engine/physics/rigidbody.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_checks.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"

namespace engine {

using physics_detail::BodyKind;
using physics_detail::PhysicsBody;
using physics_detail::to_bt;
using physics_detail::to_glm;

Rigidbody::Rigidbody(float mass) {
  // A refused mass leaves the field's default of 1.
  if (physics_detail::check_non_negative(mass, "rigidbody mass")) mass_ = mass;
}

void Rigidbody::set_mass(float mass) {
  if (!physics_detail::check_non_negative(mass, "rigidbody mass")) return;
  mass_ = mass;
  // Mass 0 means a static body, so a new mass can change what kind of body is needed, not just a
  // number in it.
  rebuild_body();
}

glm::vec3 Rigidbody::velocity() const {
  const PhysicsBody* b = motion_body();
  // Kinematic bodies pass this test too, so their Bullet velocity is returned.
  return b && b->kind() != BodyKind::Static ? to_glm(b->rigid_body()->getLinearVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::set_velocity(glm::vec3 velocity) {
  if (!physics_detail::check_finite(velocity, "rigidbody velocity")) return;
  if (PhysicsBody* b = dynamic_body()) {
    btRigidBody& rigid = *b->rigid_body();
    // The factor scales each axis: with (1, 0, 1), a velocity of (3, 4, 5) becomes (3, 0, 5).
    rigid.setLinearVelocity(to_bt(velocity) * rigid.getLinearFactor());
    // Bullet skips sleeping bodies, so without this the new velocity would not move one; it also
    // restarts the rest timer.
    rigid.activate(true);
  }
}

glm::vec3 Rigidbody::angular_velocity() const {
  const PhysicsBody* b = motion_body();
  return b && b->kind() != BodyKind::Static ? to_glm(b->rigid_body()->getAngularVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::set_angular_velocity(glm::vec3 angular_velocity) {
  if (!physics_detail::check_finite(angular_velocity, "rigidbody angular velocity")) return;
  if (PhysicsBody* b = dynamic_body()) {
    btRigidBody& rigid = *b->rigid_body();
    rigid.setAngularVelocity(to_bt(angular_velocity) * rigid.getAngularFactor());
    rigid.activate(true);
  }
}

void Rigidbody::set_linear_damping(float damping) {
  if (!physics_detail::check_in_unit_range(damping, "rigidbody linear damping")) return;
  linear_damping_ = damping;
  refresh_motion();
}

void Rigidbody::set_angular_damping(float damping) {
  if (!physics_detail::check_in_unit_range(damping, "rigidbody angular damping")) return;
  angular_damping_ = damping;
  refresh_motion();
}

void Rigidbody::set_freeze(Freeze axes) {
  // Drops bits that name no axis: 0xC1 is kept as 0x01.
  freeze_ = axes & Freeze::All;
  refresh_motion();
}

void Rigidbody::add_force(glm::vec3 force) {
  if (!physics_detail::check_finite(force, "rigidbody force")) return;
  if (PhysicsBody* b = dynamic_body()) {
    // Bullet adds up forces until the step has used them, so several calls before one step
    // combine.
    b->rigid_body()->applyCentralForce(to_bt(force));
    b->rigid_body()->activate(true);
  }
}

void Rigidbody::add_impulse(glm::vec3 impulse) {
  if (!physics_detail::check_finite(impulse, "rigidbody impulse")) return;
  if (PhysicsBody* b = dynamic_body()) {
    b->rigid_body()->applyCentralImpulse(to_bt(impulse));
    b->rigid_body()->activate(true);
  }
}

void Rigidbody::add_relative_impulse(glm::vec3 impulse) {
  if (!physics_detail::check_finite(impulse, "rigidbody relative impulse")) return;
  if (PhysicsBody* b = dynamic_body()) {
    btRigidBody& rigid = *b->rigid_body();
    // The basis turns the impulse from body to world axes: after a quarter turn about +Y, (0, 0,
    // 1) pushes along world (1, 0, 0). dynamic_body() has already caught up with a moved
    // transform, so the rotation is current.
    rigid.applyCentralImpulse(rigid.getWorldTransform().getBasis() * to_bt(impulse));
    rigid.activate(true);
  }
}

void Rigidbody::set_kinematic(bool kinematic) {
  kinematic_ = kinematic;
  rebuild_body();
}

void Rigidbody::set_continuous(bool continuous) {
  continuous_ = continuous;
  refresh_motion();
}

void Rigidbody::set_sleeping_allowed(bool allowed) {
  sleeping_allowed_ = allowed;
  refresh_motion();
}

bool Rigidbody::sleeping() const {
  const PhysicsBody* b = dynamic_body();
  // Static, kinematic and absent bodies read as not sleeping.
  return b && !b->rigid_body()->isActive();
}

void Rigidbody::wake_up() {
  if (PhysicsBody* b = dynamic_body()) b->rigid_body()->activate(true);
}

void Rigidbody::on_enable() {
  in_world_ = true;
  PhysicsWorld::of(scene()).object_changed(game_object());
}

void Rigidbody::on_disable() {
  in_world_ = false;
  // Uses find(), not of(), so that leaving does not make a world.
  if (PhysicsWorld* world = PhysicsWorld::find(scene())) world->object_changed(game_object());
}

PhysicsBody* Rigidbody::body() const {
  if (!in_world_ || !is_active_and_enabled()) return nullptr;
  PhysicsWorld* world = PhysicsWorld::find(scene());
  return world ? world->ready_body(game_object()) : nullptr;
}

PhysicsBody* Rigidbody::motion_body() const {
  if (!in_world_ || !is_active_and_enabled()) return nullptr;
  PhysicsWorld* world = PhysicsWorld::find(scene());
  // Readers are const, so the cache they hand over is mutable.
  return world ? world->motion_body(game_object(), motion_cache_) : nullptr;
}

PhysicsBody* Rigidbody::dynamic_body() const {
  PhysicsBody* b = body();
  // Static and kinematic bodies give nullptr, which turns pushes and velocity changes on them into
  // silent no-ops.
  return b && b->kind() == BodyKind::Dynamic ? b : nullptr;
}

void Rigidbody::rebuild_body() {
  // Outside the world the changed field is enough, as on_enable reports the object anyway.
  if (!in_world_) return;
  if (PhysicsWorld* world = PhysicsWorld::find(scene())) world->object_changed(game_object());
}

void Rigidbody::refresh_motion() {
  if (!in_world_) return;
  PhysicsWorld* world = PhysicsWorld::find(scene());
  if (PhysicsBody* b = world ? world->ready_body(game_object()) : nullptr)
    b->apply_motion(*this, world->sleeping_allowed());
}

}  // namespace engine
