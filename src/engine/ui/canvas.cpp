/*
 * Turns the screen size and the scale settings into one factor, pixels per layout unit, which
 * sizes the canvas rectangle and scales its transform. The setters swap unusable numbers for a
 * working default and then report a layout change. In ScaleWithScreenSize mode the factor is
 * cached and holds while the layout version and the screen size stay the same.
 */
#include "engine/ui/canvas.h"

#include <cmath>
#include <string>

#include "engine/log/log.h"
#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_layout.h"

namespace engine {

float scale_with_screen_size(glm::vec2 screen, glm::vec2 reference, float match_width_or_height) {
  // The test is negated so that NaN sizes end here too; a zero size would send the logarithms
  // below to infinity.
  if (!(reference.x > 0.0f && reference.y > 0.0f && screen.x > 0.0f && screen.y > 0.0f)) return 1.0f;
  const float log_width = std::log2(screen.x / reference.x);
  const float log_height = std::log2(screen.y / reference.y);
  const float match =
      std::isnan(match_width_or_height) ? 0.0f : glm::clamp(match_width_or_height, 0.0f, 1.0f);
  // Blending logarithms lets opposite ratios cancel: double width and half height at match 0.5
  // give mix(1, -1) = 0, so a factor of 1, where a plain average gives 1.25.
  return std::exp2(glm::mix(log_width, log_height, match));
}

void Canvas::set_constant_scale_factor(float factor) {
  if (!(factor > 0.0f)) {
    Log::error("canvas scale factor must be positive, got " + std::to_string(factor) + "; using 1");
    factor = 1.0f;
  }
  constant_scale_factor_ = factor;
  note_layout_change();
}

void Canvas::set_scale_mode(CanvasScaleMode mode) noexcept {
  scale_mode_ = mode;
  note_layout_change();
}

void Canvas::set_reference_resolution(glm::vec2 resolution) {
  if (!(resolution.x > 0.0f && resolution.y > 0.0f)) {
    Log::error("canvas reference resolution must be positive; using 1080x1920");
    resolution = kReferenceResolution;
  }
  reference_resolution_ = resolution;
  note_layout_change();
}

void Canvas::set_match_width_or_height(float match) noexcept {
  match_ = std::isnan(match) ? 0.0f : glm::clamp(match, 0.0f, 1.0f);
  note_layout_change();
}

void Canvas::set_screen_match(CanvasScreenMatch match) noexcept {
  screen_match_ = match;
  note_layout_change();
}

float Canvas::scale_factor() const {
  if (scale_mode_ == CanvasScaleMode::ConstantPixelSize) return constant_scale_factor_;
  const glm::ivec2 screen = Screen::size();
  if (scaled_at_version_ != layout_version() || scaled_for_screen_ != screen) {
    // Compares aspect ratios by cross-multiplying. A 1920x1080 screen against 1080x1920 is wider,
    // so Expand matches the height: 1080 / 1920 = 0.5625.
    const bool wider = static_cast<float>(screen.x) * reference_resolution_.y >
                       static_cast<float>(screen.y) * reference_resolution_.x;
    const float match = screen_match_ == CanvasScreenMatch::Expand ? (wider ? 1.0f : 0.0f) : match_;
    scale_ = scale_with_screen_size(glm::vec2(screen), reference_resolution_, match);
    scaled_at_version_ = layout_version();
    scaled_for_screen_ = screen;
  }
  return scale_;
}

Rect2D Canvas::rect() const {
  // For a 540x960 screen at factor 0.5 the half size is 540x960 units, so the rectangle spans
  // 1080x1920.
  const glm::vec2 half = glm::vec2(Screen::size()) / scale_factor() * 0.5f;
  return {-half, half};
}

Rect2D Canvas::screen_rect() { return {glm::vec2(0.0f), glm::vec2(Screen::size())}; }

bool Canvas::is_root() const {
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (t->game_object().get_component<Canvas>()) return false;
  return true;
}

void Canvas::place_over_screen() {
  const glm::vec2 centre = glm::vec2(Screen::size()) * 0.5f;
  // Only x and y follow the screen; the depth is kept.
  transform().set_position({centre, transform().position().z});
  const float scale = scale_factor();
  transform().set_local_scale({scale, scale, scale});
}

}  // namespace engine
