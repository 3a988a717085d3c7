/*
 * Finds the scene's cameras and converts between world points and screen pixels. The setters keep
 * the lens values within usable ranges, and the matrix builders read those values together with
 * the object's transform and the current screen size. Both conversion directions go through
 * view_projection(), which rebuilds its cached product when an input differs, so setters and
 * transform changes need no invalidation call. The main-camera lookup has a separate cache, one
 * per thread, keyed by the scene's id and structure version.
 */
#include "engine/render/camera.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/log/log.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

constexpr float kMinFieldOfView = 1.0f;
constexpr float kMaxFieldOfView = 179.0f;

bool usable(const Camera* camera) { return camera && camera->is_active_and_enabled(); }

Camera* search_main(const Scene& scene) {
  for (GameObject* object : scene.find_with_tag(Camera::kMainCameraTag))
    if (Camera* camera = object->get_component<Camera>(); usable(camera)) return camera;
  return nullptr;
}

// The last answer, and of which scene in which state.
struct MainCameraCache {
  std::uint64_t scene_id = 0;
  std::uint64_t version = 0;
  Ref<Camera> camera;
};

}  // namespace

Camera* Camera::main(const Scene& scene) {
  thread_local MainCameraCache cache;
  // One entry is kept per thread, so alternating between two scenes searches again on each switch.
  // A search that found nothing is remembered too, until the structure version moves on.
  if (cache.scene_id != scene.id() || cache.version != scene.structure_version()) {
    cache = {scene.id(), scene.structure_version(), search_main(scene)};
  }
  return cache.camera.get();
}

Camera* Camera::find(const Scene& scene, std::string_view name) {
  GameObject* object = scene.find(name);
  Camera* camera = object ? object->get_component<Camera>() : nullptr;
  // Only the object that scene.find() returns is examined; if its camera is missing or disabled,
  // the answer is nullptr and no other object of that name is tried.
  return usable(camera) ? camera : nullptr;
}

void Camera::set_field_of_view(float degrees) {
  // Written as a negated range test so that NaN, which fails every comparison, is caught as well.
  // A request for 200 becomes 179, while NaN becomes 60 because clamp cannot give it a place in
  // the range.
  if (!(degrees >= kMinFieldOfView && degrees <= kMaxFieldOfView)) {
    Log::error(fmt::format("Camera: field of view {} is outside {}..{} degrees; clamped", degrees,
                           kMinFieldOfView, kMaxFieldOfView));
    degrees = std::isnan(degrees) ? 60.0f : std::clamp(degrees, kMinFieldOfView, kMaxFieldOfView);
  }
  field_of_view_ = degrees;
}

void Camera::set_clip_planes(float near_clip, float far_clip) {
  // The pair is accepted or refused as a whole, so the stored planes never mix old and new values.
  // NaN in either argument fails the test and is refused too.
  if (!(near_clip > 0.0f && far_clip > near_clip)) {
    Log::error(fmt::format("Camera: clip planes {}..{} need 0 < near < far; kept {}..{}", near_clip, far_clip,
                           near_clip_, far_clip_));
    return;
  }
  near_clip_ = near_clip;
  far_clip_ = far_clip;
}

void Camera::set_orthographic_size(float half_height) {
  if (!(half_height > 0.0f)) {
    Log::error(fmt::format("Camera: orthographic size {} must be positive; kept {}", half_height,
                           orthographic_size_));
    return;
  }
  orthographic_size_ = half_height;
}

float Camera::aspect() const noexcept {
  const glm::ivec2 size = Screen::size();
  return static_cast<float>(size.x) / static_cast<float>(size.y);
}

glm::mat4 Camera::view_matrix() const {
  const glm::mat4 pose =
      glm::translate(glm::mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
  // The world is left-handed (the camera looks along its +z); GL's eye looks along -z.
  return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
}

glm::mat4 Camera::projection_matrix() const {
  if (orthographic_) {
    // The height is fixed and the width follows the screen: size 5 on a 1920x1080 screen shows 10
    // units vertically and about 17.8 horizontally.
    const float half_width = orthographic_size_ * aspect();
    return glm::ortho(-half_width, half_width, -orthographic_size_, orthographic_size_, near_clip_,
                      far_clip_);
  }
  return glm::perspective(glm::radians(field_of_view_), aspect(), near_clip_, far_clip_);
}

const glm::mat4& Camera::view_projection() const {
  const ViewInputs now{
      transform().position(), transform().rotation(), Screen::size(), field_of_view_, near_clip_, far_clip_,
      orthographic_size_,     orthographic_ ? 1 : 0};
  // A bitwise comparison treats 0.0 and -0.0 as different, which costs only a spare rebuild, and
  // lets an unchanged NaN match itself instead of rebuilding on every call.
  if (std::memcmp(&now, &view_inputs_, sizeof(ViewInputs)) != 0) {
    view_projection_ = projection_matrix() * view_matrix();
    view_inputs_ = now;
  }
  return view_projection_;
}

Ray Camera::screen_to_world_ray(glm::vec2 screen_point) const {
  // Maps pixels to -1..1 on each axis: x = 480 on a 1920 pixel wide screen gives 0.25 * 2 - 1 =
  // -0.5.
  const glm::vec2 ndc = screen_point / glm::vec2(Screen::size()) * 2.0f - 1.0f;
  const glm::mat4 clip_to_world = glm::inverse(view_projection());
  // Clip-space z of -1 and 1 are GL's near and far planes. Unprojecting both gives two points of
  // the ray, which works for perspective and orthographic views alike.
  glm::vec4 near_point = clip_to_world * glm::vec4(ndc, -1.0f, 1.0f);
  glm::vec4 far_point = clip_to_world * glm::vec4(ndc, 1.0f, 1.0f);
  // The inverse projection leaves a w other than 1 in perspective, so both points must be divided
  // before they are subtracted.
  near_point /= near_point.w;
  far_point /= far_point.w;
  return {glm::vec3(near_point), glm::normalize(glm::vec3(far_point - near_point))};
}

glm::vec3 Camera::world_to_screen_point(glm::vec3 world) const {
  const float depth = glm::dot(world - transform().position(), transform().forward());
  return {screen_projection().pixels(world), depth};
}

Camera::ScreenProjection Camera::screen_projection() const {
  return {view_projection(), glm::vec2(Screen::size())};
}

glm::vec2 Camera::ScreenProjection::pixels(glm::vec3 world) const {
  const glm::vec4 clip = view_projection * glm::vec4(world, 1.0f);
  constexpr float kTinyW = 1e-6f;
  // A point in the camera's own plane has w = 0 in perspective. Replacing a tiny w by 1e-6 of the
  // same sign avoids dividing by zero; negative w is kept, so points behind the camera come out
  // mirrored and callers need the depth to tell them apart.
  const float w = std::abs(clip.w) < kTinyW ? std::copysign(kTinyW, clip.w) : clip.w;
  const glm::vec2 ndc = glm::vec2(clip) / w;
  return (ndc * 0.5f + 0.5f) * screen;
}

}  // namespace engine
