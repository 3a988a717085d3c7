/*
 * Checks and stores collider settings and tells the scene's PhysicsWorld when the object has
 * changed. A setter keeps the old value if its check fails; otherwise it stores the new one and
 * calls shape_changed(). No Bullet shape is made here: build_shape() reads the values through the
 * getters and shape().
 */
#include "engine/physics/collider.h"

#include "engine/physics/physics_checks.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"

namespace engine {

using physics_detail::check_direction;
using physics_detail::check_finite;
using physics_detail::check_non_negative;
using physics_detail::check_positive;

void Collider::set_friction(float friction) {
  if (!check_non_negative(friction, "collider friction")) return;
  friction_ = friction;
  shape_changed();
}

void Collider::set_bounciness(float bounciness) {
  if (!check_non_negative(bounciness, "collider bounciness")) return;
  bounciness_ = bounciness;
  shape_changed();
}

void Collider::on_enable() {
  in_world_ = true;
  PhysicsWorld::of(scene()).object_changed(game_object());
}

void Collider::on_disable() {
  in_world_ = false;
  // Uses find() with a null check rather than of(), so disabling does not depend on a world being
  // there.
  if (PhysicsWorld* world = PhysicsWorld::find(scene())) world->object_changed(game_object());
}

void Collider::shape_changed() {
  // Constructors get here through their setters before on_enable() has run. Nothing is lost by
  // returning, since on_enable() reports the object with whatever values it then holds.
  if (!in_world_) return;
  if (PhysicsWorld* world = PhysicsWorld::find(scene())) world->object_changed(game_object());
}

SphereCollider::SphereCollider(float radius, glm::vec3 centre) {
  // Going through the setters means a rejected argument leaves the default in place, here a radius
  // of 0.5.
  set_radius(radius);
  set_centre(centre);
}

void SphereCollider::set_radius(float radius) {
  if (!check_positive(radius, "sphere collider radius")) return;
  shape_.radius = radius;
  shape_changed();
}

void SphereCollider::set_centre(glm::vec3 centre) {
  if (!check_finite(centre, "sphere collider centre")) return;
  shape_.centre = centre;
  shape_changed();
}

BoxCollider::BoxCollider(glm::vec3 size, glm::vec3 centre) {
  set_size(size);
  set_centre(centre);
}

void BoxCollider::set_size(glm::vec3 size) {
  if (!check_positive(size, "box collider size")) return;
  shape_.size = size;
  shape_changed();
}

void BoxCollider::set_centre(glm::vec3 centre) {
  if (!check_finite(centre, "box collider centre")) return;
  shape_.centre = centre;
  shape_changed();
}

PlaneCollider::PlaneCollider(glm::vec3 normal, float offset) {
  set_normal(normal);
  set_offset(offset);
}

void PlaneCollider::set_normal(glm::vec3 normal) {
  if (!check_direction(normal, "plane collider normal")) return;
  // (0, 3, 0) is kept as (0, 1, 0), so that the offset is a true distance. The check comes first
  // because a zero vector cannot be normalised.
  shape_.normal = glm::normalize(normal);
  shape_changed();
}

void PlaneCollider::set_offset(float offset) {
  if (!check_finite(offset, "plane collider offset")) return;
  shape_.offset = offset;
  shape_changed();
}

}  // namespace engine
