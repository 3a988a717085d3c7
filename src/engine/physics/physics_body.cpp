/*
 * Builds a Bullet body from an object's enabled components and passes poses between it and the
 * transform. rebuild() fixes the kind, scale, shape and motion settings; before a step
 * follow_transform() carries outside moves into Bullet, and afterwards write_transform() carries
 * simulated ones back. The synced pose and change count, taken again whenever a pose is copied,
 * keep a simulated move from being mistaken for an outside one.
 */
#include "engine/physics/physics_body.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <vector>

#include "engine/physics/bullet_math.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

namespace engine::physics_detail {
namespace {

// Below these speeds for two seconds a body may sleep; Bullet's defaults (0.8 and 1) would stop
// slowly rolling balls dead.
constexpr float kLinearSleepSpeed = 0.1f;
constexpr float kAngularSleepSpeed = 0.1f;
// Bullet's advice for continuous collision: sweep a sphere a little smaller than the body.
constexpr float kSweptSphereShare = 0.9f;

const Rigidbody* enabled_rigidbody(const GameObject& object) {
  for (const auto& component : object.components())
    if (const auto* rigidbody = dynamic_cast<const Rigidbody*>(component.get());
        rigidbody && rigidbody->is_active_and_enabled())
      return rigidbody;
  return nullptr;
}

std::vector<const Collider*> enabled_colliders(const GameObject& object) {
  std::vector<const Collider*> colliders;
  for (const auto& component : object.components())
    if (const auto* collider = dynamic_cast<const Collider*>(component.get());
        collider && collider->is_active_and_enabled())
      colliders.push_back(collider);
  return colliders;
}

// Dynamic is returned only for non-null settings, so rebuild() can read the mass and motion
// settings without another check. A non-kinematic Rigidbody of zero mass becomes static, as it
// would in Bullet.
BodyKind kind_for(const Rigidbody* settings) {
  if (!settings) return BodyKind::Static;
  if (settings->kinematic()) return BodyKind::Kinematic;
  return settings->mass() > 0.0f ? BodyKind::Dynamic : BodyKind::Static;
}

// Frozen axes get 0 and free ones 1: with only y frozen the result is (1, 0, 1).
btVector3 factors(Freeze set, Freeze x, Freeze y, Freeze z) {
  return {frozen(set, x) ? 0.0f : 1.0f, frozen(set, y) ? 0.0f : 1.0f, frozen(set, z) ? 0.0f : 1.0f};
}

// The state is forced because Bullet's setActivationState() ignores a change away from
// DISABLE_DEACTIVATION. When sleeping is allowed, only a body held awake that way is reset, its
// idle time starting again from zero.
void allow_sleeping(btRigidBody& body, bool allowed) {
  if (!allowed) {
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else if (body.getActivationState() == DISABLE_DEACTIVATION) {
    body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0.0f);
  }
}

}  // namespace

PhysicsBody::PhysicsBody(std::uint64_t id, GameObject& object) : id_(id), object_(&object) {}

PhysicsBody::~PhysicsBody() = default;

GameObject* PhysicsBody::live_object() const {
  GameObject* object = object_.get();
  return object && !object->destroying() && object->active_in_hierarchy() ? object : nullptr;
}

bool PhysicsBody::rebuild(btDiscreteDynamicsWorld& world, bool world_sleeping) {
  dirty = false;
  // The world holds a plain pointer to the body, so the body leaves it before the shape and the
  // body itself are replaced. The old body stays in body_ until then, as its velocities are still
  // to be read.
  remove_from(world);
  GameObject* object = live_object();
  if (!object) return false;
  const Rigidbody* settings = enabled_rigidbody(*object);
  const std::vector<const Collider*> colliders = enabled_colliders(*object);
  if (!settings && colliders.empty()) return false;

  const btVector3 velocity = body_ ? body_->getLinearVelocity() : btVector3(0.0f, 0.0f, 0.0f);
  const btVector3 spin = body_ ? body_->getAngularVelocity() : btVector3(0.0f, 0.0f, 0.0f);
  const Transform& transform = object->transform();
  kind_ = kind_for(settings);
  built_scale_ = transform.lossy_scale();
  synced_position_ = transform.position();
  synced_rotation_ = transform.rotation();
  synced_changes_ = transform.changes();
  shape_ = build_shape(colliders, built_scale_, kind_ == BodyKind::Dynamic);

  const float mass = kind_ == BodyKind::Dynamic ? settings->mass() : 0.0f;
  btVector3 inertia(0.0f, 0.0f, 0.0f);
  // Without a collider the inertia stays zero, which Bullet takes as infinite: the body falls, but
  // no torque turns it.
  if (mass > 0.0f && !shape_.empty) shape_.root->calculateLocalInertia(mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape_.root, inertia);
  info.m_startWorldTransform = to_bt(synced_position_, synced_rotation_);
  info.m_friction = shape_.friction;
  info.m_restitution = shape_.bounciness;
  info.m_linearSleepingThreshold = kLinearSleepSpeed;
  info.m_angularSleepingThreshold = kAngularSleepSpeed;
  body_ = std::make_unique<btRigidBody>(info);
  body_->setUserPointer(this);
  // Zero mass made Bullet flag the body as static. The flags are exchanged before add_to(),
  // because addRigidBody() reads them to choose the collision filter and to put static bodies to
  // sleep.
  if (kind_ == BodyKind::Kinematic)
    body_->setCollisionFlags((body_->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                             btCollisionObject::CF_KINEMATIC_OBJECT);
  add_to(world);

  if (kind_ == BodyKind::Kinematic) body_->forceActivationState(DISABLE_DEACTIVATION);
  if (kind_ != BodyKind::Dynamic) return true;
  body_->setLinearVelocity(velocity);
  body_->setAngularVelocity(spin);
  apply_motion(*settings, world_sleeping);
  return true;
}

void PhysicsBody::add_to(btDiscreteDynamicsWorld& world) {
  if (shape_.empty) {
    world.addRigidBody(body_.get(), btBroadphaseProxy::DefaultFilter, 0);  // meets nothing
  } else {
    world.addRigidBody(body_.get());
  }
  in_world_ = true;
}

void PhysicsBody::remove_from(btDiscreteDynamicsWorld& world) {
  if (in_world_) world.removeRigidBody(body_.get());
  in_world_ = false;
}

bool PhysicsBody::built_for(const Transform& transform) const {
  return !dirty && live_object() && transform.lossy_scale() == built_scale_;
}

// Needs a built body and an existing object, as both are used unchecked. An unchanged count skips
// the comparisons. Scale is tested before the pose because it is part of the shapes, which a
// teleport leaves as they are.
bool PhysicsBody::follow_transform(btDiscreteDynamicsWorld& world) {
  const Transform& transform = object_->transform();
  if (transform.changes() == synced_changes_) return true;
  if (transform.lossy_scale() != built_scale_) return false;
  const glm::vec3 position = transform.position();
  const glm::quat rotation = transform.rotation();
  if (position != synced_position_ || rotation != synced_rotation_) teleport(world, position, rotation);
  return true;
}

void PhysicsBody::teleport(btDiscreteDynamicsWorld& world, glm::vec3 position, glm::quat rotation) {
  const btTransform pose = to_bt(position, rotation);
  body_->setWorldTransform(pose);
  // A kinematic body keeps its previous pose there, from which Bullet derives its velocity.
  if (kind_ != BodyKind::Kinematic) body_->setInterpolationWorldTransform(pose);
  if (kind_ == BodyKind::Dynamic) body_->activate(true);
  // Refreshes the bounding box at once, so that a ray cast before the next step finds the body in
  // its new place.
  if (in_world_) world.updateSingleAabb(body_.get());
  synced_position_ = position;
  synced_rotation_ = rotation;
  synced_changes_ = object_->transform().changes();
}

void PhysicsBody::write_transform() {
  GameObject* object = object_.get();
  // A sleeping body has not moved, so its transform is left alone. The kind test also guards
  // body_, which is null until the first rebuild.
  if (!object || kind_ != BodyKind::Dynamic || !body_->isActive()) return;
  const btTransform& pose = body_->getWorldTransform();
  Transform& transform = object->transform();
  transform.set_position(to_glm(pose.getOrigin()));
  transform.set_rotation(to_glm(pose.getRotation()));
  // Read back what the transform holds, so that rounding through a parent is not taken for a move.
  synced_position_ = transform.position();
  synced_rotation_ = transform.rotation();
  synced_changes_ = transform.changes();
}

void PhysicsBody::apply_motion(const Rigidbody& settings, bool world_sleeping) {
  if (kind_ != BodyKind::Dynamic) return;
  btRigidBody& body = *body_;
  body.setDamping(settings.linear_damping(), settings.angular_damping());
  const Freeze freeze = settings.freeze();
  const btVector3 linear = factors(freeze, Freeze::PositionX, Freeze::PositionY, Freeze::PositionZ);
  const btVector3 angular = factors(freeze, Freeze::RotationX, Freeze::RotationY, Freeze::RotationZ);
  body.setLinearFactor(linear);
  body.setAngularFactor(angular);
  // Bullet's factors scale forces and impulses, not the velocity a body already has. With y
  // frozen, a velocity of (3, 2, 0) becomes (3, 0, 0) here; otherwise the body would go on
  // drifting along y.
  body.setLinearVelocity(body.getLinearVelocity() * linear);
  body.setAngularVelocity(body.getAngularVelocity() * angular);
  // A threshold of zero turns continuous collision off. With an inscribed radius of 0.5, a body
  // moving more than 0.5 in one step is swept as a sphere of radius 0.45.
  const bool continuous = settings.continuous() && shape_.inscribed_radius > 0.0f;
  body.setCcdMotionThreshold(continuous ? shape_.inscribed_radius : 0.0f);
  body.setCcdSweptSphereRadius(continuous ? shape_.inscribed_radius * kSweptSphereShare : 0.0f);
  allow_sleeping(body, world_sleeping && settings.sleeping_allowed());
  // Wakes a sleeping body so that the new settings act on it. This does not undo
  // DISABLE_DEACTIVATION, which activate() leaves in place.
  body.activate(true);
}

void PhysicsBody::refresh_motion(bool world_sleeping) {
  if (const GameObject* object = live_object(); object && kind_ == BodyKind::Dynamic)
    if (const Rigidbody* settings = enabled_rigidbody(*object)) apply_motion(*settings, world_sleeping);
}

// Must run before the step, since solving contacts changes the velocities and their relative speed
// at impact would be lost. A body not yet built is Static, so the null body_ is not read.
void PhysicsBody::remember_velocity() {
  velocity_before_step_ = kind_ == BodyKind::Static ? glm::vec3(0.0f) : to_glm(body_->getLinearVelocity());
}

}  // namespace engine::physics_detail
