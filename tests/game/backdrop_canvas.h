#pragma once
// For the window screenshots: a screen-scaled canvas over a light backdrop in place of the table,
// so that dark boxes show.

#include <glm/glm.hpp>

#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_layout.h"

namespace ui_test {

/// Makes `scene`'s tween manager, then the canvas "Canvas" with its backdrop; the canvas object.
inline engine::GameObject& backdrop_canvas(engine::Scene& scene) {
  static_cast<void>(engine::TweenManager::of(scene));
  engine::GameObject& canvas = scene.create("Canvas");
  canvas.add_component<engine::Canvas>().set_scale_mode(engine::CanvasScaleMode::ScaleWithScreenSize);
  engine::GameObject& backdrop = scene.create("Backdrop", &canvas.transform());
  auto& layout = backdrop.add_component<engine::RectLayout>();
  layout.set_anchors({0.0f, 0.0f}, {1.0f, 1.0f});
  layout.set_size_delta({0.0f, 0.0f});
  backdrop.add_component<engine::Image>().set_color({0.45f, 0.65f, 0.75f, 1.0f});
  return canvas;
}

}  // namespace ui_test
