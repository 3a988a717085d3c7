/*
 * Turns an object's colliders into one Bullet shape with its friction, bounciness and inscribed
 * radius. build_shape() has make_parts() convert each collider under the transform's scale, then
 * returns an empty shape, the single part itself or a compound of the parts. The result owns its
 * shapes through `parts`, while `root` points at the one to use.
 */
#include "engine/physics/collision_shapes.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btStaticPlaneShape.h>

#include <algorithm>
#include <type_traits>
#include <variant>

#include "engine/log/log.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"

namespace engine::physics_detail {
namespace {

// Shapes shrink no further than this, so that a ball scaled from zero still has a body.
constexpr float kMinExtent = 1e-4f;
// Bullet's usual box margin, reduced for small boxes whose margin would eat them.
constexpr float kBoxMargin = 0.04f;

// A converted collider on its way into a BuiltShape; `centre` already has the scale applied.
struct Part {
  std::unique_ptr<btCollisionShape> shape;
  glm::vec3 centre{0.0f};
  float inscribed_radius = 0.0f;  // about the part's own centre
};

Part make_part(const SphereShape& sphere, glm::vec3 scale) {
  const glm::vec3 s = glm::abs(scale);
  // A Bullet sphere has a single radius, so the largest axis decides: 0.5 under scale (1, -3, 2)
  // gives 1.5. The centre below keeps the sign of the scale and is mirrored.
  const float radius = std::max(sphere.radius * std::max({s.x, s.y, s.z}), kMinExtent);
  return {std::make_unique<btSphereShape>(radius), sphere.centre * scale, radius};
}

Part make_part(const BoxShape& box, glm::vec3 scale) {
  const glm::vec3 half = glm::max(box.size * 0.5f * glm::abs(scale), glm::vec3(kMinExtent));
  const float smallest = std::min({half.x, half.y, half.z});
  auto shape = std::make_unique<btBoxShape>(to_bt(half));
  // A cube of edge 1 has half extent 0.5 and keeps the 0.04 margin; one of edge 0.2 has half
  // extent 0.1 and gets 0.02.
  shape->setMargin(std::min(kBoxMargin, smallest * 0.2f));
  return {std::move(shape), box.centre * scale, smallest};
}

// The zero centre lets a lone plane go without a compound, and the zero radius adds nothing to the
// inscribed radius.
Part make_part(const PlaneShape& plane, glm::vec3) {
  return {std::make_unique<btStaticPlaneShape>(to_bt(plane.normal), plane.offset), glm::vec3(0.0f), 0.0f};
}

std::vector<Part> make_parts(const std::vector<const Collider*>& colliders, glm::vec3 scale, bool dynamic) {
  std::vector<Part> parts;
  for (const Collider* collider : colliders) {
    const ShapeDescription description = collider->shape();
    if (dynamic && std::holds_alternative<PlaneShape>(description)) {
      Log::error("a plane collider cannot move: left out of the dynamic body of '" +
                 collider->game_object().name() + "'");
      continue;
    }
    parts.push_back(std::visit([scale](const auto& shape) { return make_part(shape, scale); }, description));
  }
  return parts;
}

}  // namespace

BuiltShape::BuiltShape() = default;
BuiltShape::BuiltShape(BuiltShape&&) noexcept = default;
BuiltShape& BuiltShape::operator=(BuiltShape&&) noexcept = default;
BuiltShape::~BuiltShape() = default;

BuiltShape build_shape(const std::vector<const Collider*>& colliders, glm::vec3 scale, bool dynamic) {
  BuiltShape built;
  if (!colliders.empty()) {
    // Read before make_parts(), so a leading plane left out of a dynamic body still supplies these
    // two values.
    built.friction = colliders.front()->friction();
    built.bounciness = colliders.front()->bounciness();
  }
  std::vector<Part> parts = make_parts(colliders, scale, dynamic);
  if (parts.empty()) {
    built.parts.push_back(std::make_unique<btEmptyShape>());
    built.root = built.parts.back().get();
    return built;
  }
  built.empty = false;
  // Measures from the object's origin, not the part's centre: a sphere of radius 1 centred 0.25
  // away contributes 0.75. The largest contribution wins; overlapping parts are not added
  // together.
  for (const Part& part : parts)
    built.inscribed_radius =
        std::max(built.inscribed_radius, part.inscribed_radius - glm::length(part.centre));
  // Only a centred part can stand alone. An offset needs the child transform that a compound
  // provides.
  if (parts.size() == 1 && parts.front().centre == glm::vec3(0.0f)) {
    built.parts.push_back(std::move(parts.front().shape));
    built.root = built.parts.back().get();
    return built;
  }
  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
  for (Part& part : parts) {
    btTransform local;
    local.setIdentity();
    local.setOrigin(to_bt(part.centre));
    // The compound keeps a plain pointer and does not own its child. Moving the unique_ptr into
    // `built.parts` leaves the shape at the same address, so the pointer stays valid.
    compound->addChildShape(local, part.shape.get());
    built.parts.push_back(std::move(part.shape));
  }
  // Taken before the move below, which leaves `compound` null.
  built.root = compound.get();
  built.parts.push_back(std::move(compound));
  return built;
}

}  // namespace engine::physics_detail
