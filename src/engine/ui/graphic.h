#pragma once
// The base of every widget that draws (images, texts): a colour, whether the pointer hits it,
// and how it adds itself to the frame's interface drawing.

#include <glm/glm.hpp>

#include "engine/render/draw_list_2d.h"
#include "engine/render/text_measurer.h"
#include "engine/scene/component.h"

namespace engine {

/// Where and how a widget is drawn this frame.
struct DrawContext {
  Rect2D rect;                    // screen pixels
  float alpha = 1.0f;             // canvas groups above, multiplied into the colour
  float scale = 1.0f;             // pixels per layout unit at this widget (font sizes scale with it)
  float rotation_degrees = 0.0f;  // counter-clockwise about the rect's centre
  const TextMeasurer* measurer = nullptr;
};

class Graphic : public Component {
 public:
  [[nodiscard]] glm::vec4 color() const noexcept { return color_; }
  /// RGBA in 0..1.
  void set_color(glm::vec4 color) noexcept { color_ = color; }
  /// Sets only the opacity of the colour (what fades tween).
  void set_alpha(float alpha) noexcept { color_.a = alpha; }
  /// Whether the pointer hits this widget (on by default).
  [[nodiscard]] bool raycast_target() const noexcept { return raycast_target_; }
  void set_raycast_target(bool on) noexcept { raycast_target_ = on; }

  /// Adds this widget's drawing to `out`.
  virtual void draw(DrawList2D& out, const DrawContext& context) const = 0;

 private:
  glm::vec4 color_{1.0f};
  bool raycast_target_ = true;
};

}  // namespace engine
