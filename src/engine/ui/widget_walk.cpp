#include "engine/ui/widget_walk.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_layout.h"

namespace engine {
namespace {

[[nodiscard]] bool draws_before(const Canvas* a, const Canvas* b) {
  const bool a_camera = a->render_mode() == CanvasRenderMode::ScreenSpaceCamera;
  const bool b_camera = b->render_mode() == CanvasRenderMode::ScreenSpaceCamera;
  if (a_camera != b_camera) return a_camera;
  if (a->sort_order() != b->sort_order()) return a->sort_order() < b->sort_order();
  return a_camera && a->plane_distance() > b->plane_distance();
}

[[nodiscard]] std::vector<Canvas*> root_canvases_in_order(const Scene& scene) {
  std::vector<Canvas*> canvases;
  for (const auto& object : scene.objects()) {
    Canvas* canvas = object->get_component<Canvas>();
    if (canvas && !object->destroying() && canvas->is_active_and_enabled() && canvas->is_root())
      canvases.push_back(canvas);
  }
  std::stable_sort(canvases.begin(), canvases.end(), draws_before);
  return canvases;
}

void walk(GameObject& object, GroupEffect groups, std::vector<PlacedWidget>& out) {
  if (!object.active_self() || object.destroying()) return;
  groups = apply_groups(object, groups);
  if (const std::optional<Rect2D> rect = layout_screen_rect(object)) {
    const Transform& transform = object.transform();
    const float scale = std::abs(transform.lossy_scale().y);
    const float rotation = transform.euler_angles().z;
    for (const auto& component : object.components())
      if (auto* graphic = dynamic_cast<Graphic*>(component.get());
          graphic && graphic->is_active_and_enabled())
        out.push_back({graphic, *rect, groups, scale, rotation});
  }
  for (Transform* child : object.transform().children()) walk(child->game_object(), groups, out);
}

}  // namespace

std::vector<PlacedWidget> placed_widgets(Scene& scene) {
  std::vector<PlacedWidget> widgets;
  for (Canvas* canvas : root_canvases_in_order(scene)) {
    const Transform* parent = canvas->transform().parent();
    walk(canvas->game_object(), parent ? inherited_groups(parent->game_object()) : GroupEffect{}, widgets);
  }
  return widgets;
}

}  // namespace engine
