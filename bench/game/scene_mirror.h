#pragma once
// Copies every body of a scene into a raw Bullet world: the same shapes at the same poses, with
// the same masses, damping, freezes, friction and bounciness.

#include <unordered_map>

#include "common/raw_bullet_world.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace bench {

/// The raw body made for each object of the scene that has one.
using MirroredBodies = std::unordered_map<const engine::GameObject*, btRigidBody*>;

/// Adds a copy of each body of `scene`, in the scene's order, to `raw`. Objects with several
/// colliders or an off-centre one are not copied and make it return false.
[[nodiscard]] bool mirror_scene(const engine::Scene& scene, RawBulletWorld& raw, MirroredBodies& made);

}  // namespace bench
