/*
 * Walks a scene's active objects and makes one Bullet body for each that has an enabled collider.
 * The collider gives the shape and surface, the transform the pose and scale, and an enabled,
 * non-kinematic Rigidbody the mass, damping and freezes. The walk stops at the first object it
 * cannot copy.
 */
#include "scene_mirror.h"

#include <algorithm>
#include <cstdio>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace bench {
namespace {

using engine::Freeze;

std::vector<const engine::Collider*> enabled_colliders(const engine::GameObject& object) {
  std::vector<const engine::Collider*> colliders;
  for (const auto& component : object.components())
    if (const auto* collider = dynamic_cast<const engine::Collider*>(component.get());
        collider && collider->is_active_and_enabled())
      colliders.push_back(collider);
  return colliders;
}

// A frozen axis gets 0 and a free one 1: with only `y` in `set` the result is (1, 0, 1).
glm::vec3 factors(Freeze set, Freeze x, Freeze y, Freeze z) {
  return {engine::frozen(set, x) ? 0.0f : 1.0f, engine::frozen(set, y) ? 0.0f : 1.0f,
          engine::frozen(set, z) ? 0.0f : 1.0f};
}

RawBody raw_body_of(const engine::GameObject& object, const engine::Collider& collider) {
  RawBody body;
  body.position = object.transform().position();
  body.rotation = object.transform().rotation();
  body.friction = collider.friction();
  body.restitution = collider.bounciness();
  const auto* settings = object.get_component<engine::Rigidbody>();
  // Without an enabled, non-kinematic Rigidbody, mass, damping and factors keep RawBody's
  // defaults.
  if (!settings || !settings->is_active_and_enabled() || settings->kinematic()) return body;
  body.mass = settings->mass();
  body.linear_damping = settings->linear_damping();
  body.angular_damping = settings->angular_damping();
  const Freeze freeze = settings->freeze();
  body.linear_factor = factors(freeze, Freeze::PositionX, Freeze::PositionY, Freeze::PositionZ);
  body.angular_factor = factors(freeze, Freeze::RotationX, Freeze::RotationY, Freeze::RotationZ);
  return body;
}

// add_shape passes no centre on, so an offset sphere or box would land in the wrong place.
bool centred(const engine::ShapeDescription& shape) {
  if (const auto* sphere = std::get_if<engine::SphereShape>(&shape)) return sphere->centre == glm::vec3(0.0f);
  if (const auto* box = std::get_if<engine::BoxShape>(&shape)) return box->centre == glm::vec3(0.0f);
  return true;
}

btRigidBody& add_shape(RawBulletWorld& raw, const engine::ShapeDescription& shape, glm::vec3 scale,
                       const RawBody& body) {
  // A mirrored (negative) scale must not give a negative extent. At scale (1, -3, 2) a sphere of
  // radius 0.5 takes the largest axis and becomes 1.5, while a box of size (2, 2, 2) gets half
  // extents (1, 3, 2). A plane ignores scale.
  const glm::vec3 size = glm::abs(scale);
  if (const auto* sphere = std::get_if<engine::SphereShape>(&shape))
    return raw.add_sphere(sphere->radius * std::max({size.x, size.y, size.z}), body);
  if (const auto* box = std::get_if<engine::BoxShape>(&shape))
    return raw.add_box(box->size * 0.5f * size, body);
  const auto& plane = std::get<engine::PlaneShape>(shape);
  return raw.add_plane(plane.normal, plane.offset, body);
}

}  // namespace

bool mirror_scene(const engine::Scene& scene, RawBulletWorld& raw, MirroredBodies& made) {
  for (const auto& object : scene.objects()) {
    if (object->destroying() || !object->active_in_hierarchy()) continue;
    const std::vector<const engine::Collider*> colliders = enabled_colliders(*object);
    if (colliders.empty()) continue;
    const engine::ShapeDescription shape = colliders.front()->shape();
    // Bodies made for earlier objects stay in `raw` and `made`, so after false both may hold part
    // of the scene.
    if (colliders.size() > 1 || !centred(shape)) {
      std::fprintf(stderr, "cannot copy the body of '%s': one centred collider only\n",
                   object->name().c_str());
      return false;
    }
    made[object.get()] =
        &add_shape(raw, shape, object->transform().lossy_scale(), raw_body_of(*object, *colliders.front()));
  }
  return true;
}

}  // namespace bench
