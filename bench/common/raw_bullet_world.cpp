/*
 * Builds Bullet bodies from plain descriptions and steps them at the engine's fixed step. Each
 * add_ method makes a shape and passes it to add, which creates the body, keeps ownership of both
 * and registers the body with the world.
 */
#include "common/raw_bullet_world.h"

#include <algorithm>

#include "engine/physics/bullet_math.h"
#include "engine/time/frame_clock.h"

namespace bench {
namespace {

using engine::physics_detail::to_bt;

constexpr auto kStep = static_cast<btScalar>(engine::FrameClock::kFixedStep);
constexpr float kBoxMargin = 0.04f;
constexpr float kSweptSphereShare = 0.9f;

}  // namespace

RawBulletWorld::RawBulletWorld() { world_.setGravity(btVector3(0.0f, -9.81f, 0.0f)); }

RawBulletWorld::~RawBulletWorld() {
  // The bodies are destroyed before the world, which would otherwise still hold pointers to them.
  for (const auto& body : bodies_) world_.removeRigidBody(body.get());
}

btRigidBody& RawBulletWorld::add_sphere(float radius, const RawBody& body) {
  return add(std::make_unique<btSphereShape>(radius), radius, body);
}

btRigidBody& RawBulletWorld::add_box(glm::vec3 half, const RawBody& body) {
  const float smallest = std::min({half.x, half.y, half.z});
  auto shape = std::make_unique<btBoxShape>(to_bt(half));
  // Thin boxes get a smaller margin: a smallest half edge of 0.1 gives 0.02, while from 0.2
  // upwards it stays 0.04.
  shape->setMargin(std::min(kBoxMargin, smallest * 0.2f));
  return add(std::move(shape), smallest, body);
}

btRigidBody& RawBulletWorld::add_plane(glm::vec3 normal, float offset, const RawBody& body) {
  RawBody fixed = body;
  fixed.mass = 0.0f;
  return add(std::make_unique<btStaticPlaneShape>(to_bt(normal), offset), 0.0f, fixed);
}

// The time passed equals the fixed step, so each call makes exactly one substep and leaves no
// remainder.
void RawBulletWorld::step() { world_.stepSimulation(kStep, 1, kStep); }

btRigidBody& RawBulletWorld::add(std::unique_ptr<btCollisionShape> shape, float inscribed_radius,
                                 const RawBody& body) {
  btVector3 inertia(0.0f, 0.0f, 0.0f);
  if (body.mass > 0.0f) shape->calculateLocalInertia(body.mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(body.mass, nullptr, shape.get(), inertia);
  info.m_startWorldTransform = to_bt(body.position, body.rotation);
  info.m_friction = body.friction;
  info.m_restitution = body.restitution;
  btRigidBody& made = *bodies_.emplace_back(std::make_unique<btRigidBody>(info));
  shapes_.push_back(std::move(shape));
  world_.addRigidBody(&made);
  // Static bodies stop here; damping, axis factors and continuous collision concern only moving
  // ones.
  if (body.mass <= 0.0f) return made;
  made.setDamping(body.linear_damping, body.angular_damping);
  made.setLinearFactor(to_bt(body.linear_factor));
  made.setAngularFactor(to_bt(body.angular_factor));
  // Sweeping starts once a body moves further than its inscribed radius in a step; a radius of 0.5
  // sweeps a sphere of 0.45.
  made.setCcdMotionThreshold(inscribed_radius);
  made.setCcdSweptSphereRadius(inscribed_radius * kSweptSphereShare);
  made.forceActivationState(DISABLE_DEACTIVATION);
  return made;
}

}  // namespace bench
