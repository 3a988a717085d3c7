#pragma once
// Where a scene object is: position, rotation and scale relative to its parent, the world values
// derived from them, and the parent-child tree. Euler angles are in degrees, 0..360, applied
// z, then x, then y; forward is +z, up is +y. The world values are cached and recomputed only
// after this transform or one above it changed.

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  [[nodiscard]] GameObject& game_object() const noexcept { return owner_; }

  [[nodiscard]] glm::vec3 local_position() const noexcept { return local_position_; }
  void set_local_position(glm::vec3 position) noexcept;
  [[nodiscard]] glm::quat local_rotation() const noexcept { return local_rotation_; }
  void set_local_rotation(glm::quat rotation) noexcept;
  [[nodiscard]] glm::vec3 local_scale() const noexcept { return local_scale_; }
  void set_local_scale(glm::vec3 scale) noexcept;
  [[nodiscard]] glm::vec3 local_euler_angles() const;
  void set_local_euler_angles(glm::vec3 degrees);

  /// World position; setting it keeps the parent where it is.
  [[nodiscard]] glm::vec3 position() const;
  void set_position(glm::vec3 position);
  [[nodiscard]] glm::quat rotation() const;
  void set_rotation(glm::quat rotation);
  [[nodiscard]] glm::vec3 euler_angles() const;
  void set_euler_angles(glm::vec3 degrees);
  /// World scale as far as a scale can be read off a rotated hierarchy.
  [[nodiscard]] glm::vec3 lossy_scale() const;

  [[nodiscard]] glm::vec3 forward() const { return rotation() * glm::vec3(0.0f, 0.0f, 1.0f); }
  [[nodiscard]] glm::vec3 right() const { return rotation() * glm::vec3(1.0f, 0.0f, 0.0f); }
  [[nodiscard]] glm::vec3 up() const { return rotation() * glm::vec3(0.0f, 1.0f, 0.0f); }
  /// Turns so that forward points at `target` with up as close to `world_up` as it can be.
  void look_at(glm::vec3 target, glm::vec3 world_up = {0.0f, 1.0f, 0.0f});

  [[nodiscard]] glm::mat4 local_matrix() const;
  [[nodiscard]] glm::mat4 local_to_world() const;
  [[nodiscard]] glm::vec3 transform_point(glm::vec3 local_point) const;
  [[nodiscard]] glm::vec3 inverse_transform_point(glm::vec3 world_point) const;
  [[nodiscard]] glm::vec3 transform_direction(glm::vec3 local_direction) const;

  /// Moves on whenever the world values may have changed (here or above); equal counts, equal values.
  [[nodiscard]] std::uint64_t changes() const noexcept { return changes_; }

  [[nodiscard]] Transform* parent() const noexcept { return parent_; }
  /// Moves under `parent` (nullptr: the scene root); keeps the world pose when asked.
  void set_parent(Transform* parent, bool keep_world_pose = true);
  [[nodiscard]] const std::vector<Transform*>& children() const noexcept { return children_; }
  /// The child named `name`, or a path "a/b" of names below this one.
  [[nodiscard]] Transform* find(std::string_view path) const;
  [[nodiscard]] bool is_child_of(const Transform& ancestor) const;

 private:
  // The world values, each computed exactly as from the parent's: the matrix, and apart from it
  // the rotation and scale, which the physics reads every step without needing the matrix.
  struct World {
    glm::mat4 matrix{1.0f};
    glm::mat4 inverse{1.0f};
    bool inverse_ready = false;
    bool identity = true;  // the matrix is exactly the identity
  };
  struct Pose {
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
  };

  void detach();
  // Dirty here means dirty below as well.
  void mark_changed() noexcept;
  void parent_changed();
  [[nodiscard]] const World& world() const;
  [[nodiscard]] const Pose& pose() const;

  GameObject& owner_;
  glm::vec3 local_position_{0.0f};
  glm::quat local_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 local_scale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable World world_;
  mutable Pose pose_;
  std::uint64_t changes_ = 0;
  mutable bool matrix_dirty_ = true;
  mutable bool pose_dirty_ = true;

  friend class Scene;
  friend class GameObject;
};

/// Rotation from Euler angles in degrees (z, then x, then y).
[[nodiscard]] glm::quat quat_from_euler(glm::vec3 degrees);
/// Euler angles in degrees, each in 0..360, of a rotation.
[[nodiscard]] glm::vec3 euler_from_quat(glm::quat rotation);

}  // namespace engine
