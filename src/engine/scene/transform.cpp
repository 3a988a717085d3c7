/*
 * Stores each node's position, rotation and scale relative to its parent and derives the world
 * values on demand. A setter that really changes a value marks the node and its whole subtree
 * dirty; the next read climbs to the nearest clean ancestor and fills the caches on the way back.
 * Matrix and pose are cached apart, so reading one leaves the other dirty. World setters convert
 * into the parent's space and store only local values.
 */
#include "engine/scene/transform.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/scene/game_object.h"

namespace engine {
namespace {

// Brings an angle into 0 up to but not including 360: 725 becomes 5, and -90 passes fmod
// unchanged, then becomes 270.
float wrap_degrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  // Rounding can land exactly on 360 for tiny negative inputs.
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

// Bit for bit, so that a value that only looks equal (0 and -0) still counts as a change.
template <class T>
[[nodiscard]] bool assign(T& field, const T& value) noexcept {
  if (std::memcmp(&field, &value, sizeof(T)) == 0) return false;
  field = value;
  return true;
}

}  // namespace

// The YXZ matrix is the product Y * X * Z, so a vector meets z first; the angles are therefore
// passed as y, x, z.
glm::quat quat_from_euler(glm::vec3 degrees) {
  const glm::vec3 r = glm::radians(degrees);
  return glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z));
}

glm::vec3 euler_from_quat(glm::quat rotation) {
  float y = 0.0f;
  float x = 0.0f;
  float z = 0.0f;
  glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(rotation)), y, x, z);
  const glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
  return {wrap_degrees(d.x), wrap_degrees(d.y), wrap_degrees(d.z)};
}

void Transform::set_local_position(glm::vec3 position) noexcept {
  if (assign(local_position_, position)) mark_changed();
}

// Normalised before the comparison, because the stored value is used as a unit quaternion. A
// quaternion and its negation are the same rotation but differ in bits, so they count as a change.
void Transform::set_local_rotation(glm::quat rotation) noexcept {
  if (assign(local_rotation_, glm::normalize(rotation))) mark_changed();
}

void Transform::set_local_scale(glm::vec3 scale) noexcept {
  if (assign(local_scale_, scale)) mark_changed();
}

glm::vec3 Transform::local_euler_angles() const { return euler_from_quat(local_rotation_); }
void Transform::set_local_euler_angles(glm::vec3 degrees) {
  if (assign(local_rotation_, quat_from_euler(degrees))) mark_changed();
}

glm::vec3 Transform::position() const {
  return parent_ && !parent_->world().identity ? parent_->transform_point(local_position_) : local_position_;
}

void Transform::set_position(glm::vec3 position) {
  set_local_position(parent_ ? parent_->inverse_transform_point(position) : position);
}

glm::quat Transform::rotation() const { return pose().rotation; }

void Transform::set_rotation(glm::quat rotation) {
  // Solves above * local = rotation for local: under a parent turned 90 degrees about y, a world
  // turn of 120 about y is stored as 30.
  const glm::quat above = parent_ ? parent_->rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  const bool turned = above != glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  if (assign(local_rotation_, glm::normalize(turned ? glm::inverse(above) * rotation : rotation)))
    mark_changed();
}

glm::vec3 Transform::euler_angles() const { return euler_from_quat(rotation()); }
void Transform::set_euler_angles(glm::vec3 degrees) { set_rotation(quat_from_euler(degrees)); }

glm::vec3 Transform::lossy_scale() const { return pose().scale; }

void Transform::look_at(glm::vec3 target, glm::vec3 world_up) {
  const glm::vec3 from = position();
  const glm::vec3 direction = target - from;
  // A target at this very position gives no direction to normalise, so the rotation stays.
  if (glm::length(direction) < 1e-6f) return;
  glm::vec3 up = world_up;
  if (glm::length(glm::cross(glm::normalize(direction), glm::normalize(up))) < 1e-6f) {
    up = glm::vec3(0.0f, 0.0f, 1.0f);  // looking straight along up: any perpendicular will do
  }
  set_rotation(glm::quatLookAtLH(glm::normalize(direction), glm::normalize(up)));
}

glm::mat4 Transform::local_matrix() const {
  // Translation * rotation * scale, written out: the rotation's columns scaled, the position beside.
  const glm::mat3 rotation = glm::mat3_cast(local_rotation_);
  glm::mat4 matrix(1.0f);
  for (int column = 0; column < 3; ++column)
    matrix[column] = glm::vec4(rotation[column] * local_scale_[column], 0.0f);
  matrix[3] = glm::vec4(local_position_, 1.0f);
  return matrix;
}

glm::mat4 Transform::local_to_world() const { return world().matrix; }

glm::vec3 Transform::transform_point(glm::vec3 local_point) const {
  return glm::vec3(world().matrix * glm::vec4(local_point, 1.0f));
}

glm::vec3 Transform::inverse_transform_point(glm::vec3 world_point) const {
  const World& now = world();
  if (now.identity) return world_point;
  // The inverse is computed only when first needed after a matrix change; `now` refers to world_
  // itself.
  if (!now.inverse_ready) {
    world_.inverse = glm::inverse(now.matrix);
    world_.inverse_ready = true;
  }
  return glm::vec3(world_.inverse * glm::vec4(world_point, 1.0f));
}

const Transform::World& Transform::world() const {
  if (!matrix_dirty_) return world_;
  const glm::mat4 local = local_matrix();
  if (parent_) {
    const World& above = parent_->world();
    // Most objects sit under one at the origin, whose product would be the local matrix itself.
    world_.matrix = above.identity ? local : above.matrix * local;
  } else {
    world_.matrix = local;
  }
  // Compared exactly, because children and point conversions skip the multiplication on the
  // strength of this flag.
  world_.identity = world_.matrix == glm::mat4(1.0f);
  world_.inverse_ready = false;
  matrix_dirty_ = false;
  return world_;
}

const Transform::Pose& Transform::pose() const {
  if (!pose_dirty_) return pose_;
  if (parent_) {
    const Pose& above = parent_->pose();
    pose_.rotation = glm::normalize(above.rotation * local_rotation_);
    pose_.scale = above.scale * local_scale_;
  } else {
    pose_.rotation = local_rotation_;
    pose_.scale = local_scale_;
  }
  pose_dirty_ = false;
  return pose_;
}

// Walks the subtree even when it is already dirty, since changes_ has to move on in each
// descendant for every change above it.
void Transform::mark_changed() noexcept {
  ++changes_;
  matrix_dirty_ = pose_dirty_ = true;
  for (Transform* child : children_) child->mark_changed();
}

void Transform::parent_changed() {
  mark_changed();
  owner_.hierarchy_changed();
}

glm::vec3 Transform::transform_direction(glm::vec3 local_direction) const {
  return rotation() * local_direction;
}

void Transform::set_parent(Transform* parent, bool keep_world_pose) {
  // Refusing itself and its own descendants keeps the tree free of cycles, which would make
  // mark_changed and the world lookups recurse without end.
  if (parent == parent_ || parent == this || (parent && parent->is_child_of(*this))) return;
  // Read before parent_ changes, because afterwards these would be computed under the new parent.
  const glm::vec3 world_position = position();
  const glm::quat world_rotation = rotation();
  const glm::vec3 world_scale = lossy_scale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  parent_changed();
  if (!keep_world_pose) return;
  set_position(world_position);
  set_rotation(world_rotation);
  const glm::vec3 parent_scale = parent_ ? parent_->lossy_scale() : glm::vec3(1.0f);
  // Divides by the parent's size and puts its sign back: world scale 6 under parent scale -2 gives
  // -3, and -3 * -2 is 6 again. The floor of 1e-6 prevents a division by zero; a parent scale of 0
  // gives 0.
  set_local_scale(world_scale / glm::max(glm::abs(parent_scale), glm::vec3(1e-6f)) * glm::sign(parent_scale));
}

Transform* Transform::find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Transform* child : children_) {
    if (child->game_object().name() != head) continue;
    if (slash == std::string_view::npos) return child;
    // A child with the right name but without the rest of the path does not end the search, so a
    // later sibling of the same name can still match.
    if (Transform* found = child->find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

bool Transform::is_child_of(const Transform& ancestor) const {
  for (const Transform* t = parent_; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

// Keeps the local values, so the world pose may change; children stay attached to this node.
void Transform::detach() {
  if (!parent_) return;
  std::erase(parent_->children_, this);
  parent_ = nullptr;
  parent_changed();
}

}  // namespace engine
