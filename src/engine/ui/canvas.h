#pragma once
// The root of a widget tree: it covers the screen, sets the scale from layout units to pixels and
// orders the canvases among themselves. Its transform is placed over the screen (centre at the
// screen's centre, scaled by the scale factor), so world positions of widgets are screen pixels.

#include <cstdint>
#include <glm/glm.hpp>

#include "engine/render/draw_list_2d.h"
#include "engine/scene/component.h"

namespace engine {

enum class CanvasRenderMode {
  ScreenSpaceOverlay,  // on top of everything
  ScreenSpaceCamera,   // at a plane distance in front of the camera; drawn in screen space as well
};

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

/// How ScaleWithScreenSize matches the reference: by the blend of width and height that
/// match_width_or_height sets, or by expanding so that the whole reference fits on the screen
/// (width on screens taller than the reference, height on wider ones).
enum class CanvasScreenMatch { MatchWidthOrHeight, Expand };

/// The scale factor that fits `reference` into `screen`: 0 matches the width, 1 the height, and
/// values between blend the two on a log scale (1080x1920 reference on 540x960 gives 0.5).
[[nodiscard]] float scale_with_screen_size(glm::vec2 screen, glm::vec2 reference,
                                           float match_width_or_height);

class Canvas : public Component {
 public:
  static constexpr glm::vec2 kReferenceResolution{1080.0f, 1920.0f};

  [[nodiscard]] CanvasRenderMode render_mode() const noexcept { return render_mode_; }
  void set_render_mode(CanvasRenderMode mode) noexcept { render_mode_ = mode; }
  /// Distance from the camera in camera mode; of camera canvases with one sort order the farther
  /// draws first. Usually 100.
  [[nodiscard]] float plane_distance() const noexcept { return plane_distance_; }
  void set_plane_distance(float distance) noexcept { plane_distance_ = distance; }
  /// Canvases of one render mode draw in increasing sort order (camera ones below overlay ones);
  /// ties keep their scene order.
  [[nodiscard]] int sort_order() const noexcept { return sort_order_; }
  void set_sort_order(int order) noexcept { sort_order_ = order; }

  [[nodiscard]] CanvasScaleMode scale_mode() const noexcept { return scale_mode_; }
  void set_scale_mode(CanvasScaleMode mode) noexcept;
  /// The factor used in ConstantPixelSize mode (1: one layout unit is one pixel).
  void set_constant_scale_factor(float factor);
  [[nodiscard]] glm::vec2 reference_resolution() const noexcept { return reference_resolution_; }
  void set_reference_resolution(glm::vec2 resolution);
  [[nodiscard]] float match_width_or_height() const noexcept { return match_; }
  /// 0 matches the width, 1 the height; clamped to 0..1.
  void set_match_width_or_height(float match) noexcept;
  [[nodiscard]] CanvasScreenMatch screen_match() const noexcept { return screen_match_; }
  void set_screen_match(CanvasScreenMatch match) noexcept;

  /// Pixels per layout unit for the current screen size.
  [[nodiscard]] float scale_factor() const;
  /// The canvas in its own layout units, centred on its origin (screen size / scale factor).
  [[nodiscard]] Rect2D rect() const;
  /// The whole screen in pixels.
  [[nodiscard]] static Rect2D screen_rect();
  /// True when no other canvas is above this one in the hierarchy (only root canvases place themselves).
  [[nodiscard]] bool is_root() const;
  /// Puts the transform over the screen for the current screen size; the layout calls it.
  void place_over_screen();

 private:
  CanvasRenderMode render_mode_ = CanvasRenderMode::ScreenSpaceOverlay;
  float plane_distance_ = 100.0f;
  int sort_order_ = 0;
  CanvasScaleMode scale_mode_ = CanvasScaleMode::ConstantPixelSize;
  float constant_scale_factor_ = 1.0f;
  glm::vec2 reference_resolution_ = kReferenceResolution;
  float match_ = 0.0f;
  CanvasScreenMatch screen_match_ = CanvasScreenMatch::MatchWidthOrHeight;
  // The scale factor and the layout version and screen size it was worked out for.
  mutable float scale_ = 1.0f;
  mutable std::uint64_t scaled_at_version_ = 0;
  mutable glm::ivec2 scaled_for_screen_{0};
};

}  // namespace engine
