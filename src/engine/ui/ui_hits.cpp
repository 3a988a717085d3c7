/*
 * Finds the widgets under a point by walking the drawing order backwards, so the first hit is the
 * topmost one.
 */
#include "engine/ui/ui_hits.h"

#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/widget_walk.h"

namespace engine {

std::vector<UiHit> ui_hits(Scene& scene, glm::vec2 screen_point) {
  // Places the widgets anew, so hits follow the current layout and not that of the last drawn
  // frame.
  const std::vector<PlacedWidget> widgets = placed_hit_targets(scene);
  std::vector<UiHit> hits;
  for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
    const PlacedWidget& widget = *it;
    const glm::vec2 size = widget.rect.size();
    if (!widget.graphic->raycast_target() || !widget.groups.blocks_raycasts) continue;
    if (size.x <= 0.0f || size.y <= 0.0f || !widget.rect.contains(screen_point)) continue;
    GameObject& object = widget.graphic->game_object();
    hits.push_back({&object, widget.graphic, object.tag()});
  }
  return hits;
}

}  // namespace engine
