#pragma once
// The camera component: how the scene is projected onto the screen (perspective or orthographic),
// what it clears to, and the conversions between screen pixels and world points and rays.

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>

#include "engine/render/ray.h"
#include "engine/scene/component.h"

namespace engine {

class Scene;

class Camera : public Component {
 public:
  static constexpr std::string_view kMainCameraTag = "MainCamera";

  /// The first active camera whose object is tagged "MainCamera", or nullptr. Searched once and
  /// kept until the scene's objects, tags, activity or components change.
  [[nodiscard]] static Camera* main(const Scene& scene);
  /// The camera on the first active object named `name` (e.g. "UICamera"), or nullptr.
  [[nodiscard]] static Camera* find(const Scene& scene, std::string_view name);

  /// Vertical field of view in degrees, 1..179 (usually 60).
  [[nodiscard]] float field_of_view() const noexcept { return field_of_view_; }
  void set_field_of_view(float degrees);
  [[nodiscard]] float near_clip() const noexcept { return near_clip_; }
  [[nodiscard]] float far_clip() const noexcept { return far_clip_; }
  /// Near and far clip distances along the view direction; needs 0 < near < far.
  void set_clip_planes(float near_clip, float far_clip);
  [[nodiscard]] bool orthographic() const noexcept { return orthographic_; }
  void set_orthographic(bool orthographic) noexcept { orthographic_ = orthographic; }
  /// Half the view height in world units when orthographic (usually 5).
  [[nodiscard]] float orthographic_size() const noexcept { return orthographic_size_; }
  void set_orthographic_size(float half_height);
  [[nodiscard]] glm::vec4 clear_color() const noexcept { return clear_color_; }
  void set_clear_color(glm::vec4 color) noexcept { clear_color_ = color; }
  /// Bit i set: objects on layer i are drawn (all layers by default).
  [[nodiscard]] std::uint32_t culling_mask() const noexcept { return culling_mask_; }
  void set_culling_mask(std::uint32_t mask) noexcept { culling_mask_ = mask; }

  /// Width over height of the screen.
  [[nodiscard]] float aspect() const noexcept;
  /// World to view space; the view looks along -z as GL wants, so the camera's +z is flipped.
  [[nodiscard]] glm::mat4 view_matrix() const;
  /// View to clip space for the current screen size.
  [[nodiscard]] glm::mat4 projection_matrix() const;

  /// The ray from the near plane through `screen_point` (pixels, origin bottom-left).
  [[nodiscard]] Ray screen_to_world_ray(glm::vec2 screen_point) const;
  /// Pixels of `world` on the screen (origin bottom-left) and, as z, its distance in front of the
  /// camera along the view direction (negative behind it).
  [[nodiscard]] glm::vec3 world_to_screen_point(glm::vec3 world) const;
  /// The pixels of world_to_screen_point for many points, while the camera and the screen stay as
  /// they are.
  struct ScreenProjection {
    glm::mat4 view_projection{1.0f};
    glm::vec2 screen{0.0f};
    [[nodiscard]] glm::vec2 pixels(glm::vec3 world) const;
  };
  [[nodiscard]] ScreenProjection screen_projection() const;

 private:
  // Everything the view and projection are made of, compared bit for bit.
  struct ViewInputs {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::ivec2 screen{0};
    float field_of_view = 0.0f;
    float near_clip = 0.0f;
    float far_clip = 0.0f;
    float orthographic_size = 0.0f;
    int orthographic = -1;  // never a real value: the first use computes
  };

  /// Projection times view, made again only when one of its inputs changed.
  [[nodiscard]] const glm::mat4& view_projection() const;

  float field_of_view_ = 60.0f;
  float near_clip_ = 0.3f;
  float far_clip_ = 1000.0f;
  bool orthographic_ = false;
  float orthographic_size_ = 5.0f;
  glm::vec4 clear_color_{0.19f, 0.30f, 0.47f, 1.0f};
  std::uint32_t culling_mask_ = 0xffffffffu;
  mutable ViewInputs view_inputs_;
  mutable glm::mat4 view_projection_{1.0f};
};

}  // namespace engine
