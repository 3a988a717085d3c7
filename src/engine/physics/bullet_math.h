/*
 * Converts by value in both directions. Quaternions need care with component order: Bullet's
 * constructor takes w last, glm's takes it first.
 */
#pragma once
// Conversions between the engine's glm vectors and quaternions and Bullet's own types.

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::physics_detail {

[[nodiscard]] inline btVector3 to_bt(glm::vec3 v) { return {v.x, v.y, v.z}; }
[[nodiscard]] inline glm::vec3 to_glm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
[[nodiscard]] inline btQuaternion to_bt(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
// The identity, (0, 0, 0, 1) in Bullet's order, becomes glm::quat(1, 0, 0, 0).
[[nodiscard]] inline glm::quat to_glm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
// The result carries no scale, which has to go into the shapes themselves.
[[nodiscard]] inline btTransform to_bt(glm::vec3 position, glm::quat rotation) {
  return btTransform(to_bt(rotation), to_bt(position));
}

}  // namespace engine::physics_detail
