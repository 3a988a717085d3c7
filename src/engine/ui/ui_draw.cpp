/*
 * Collects the drawing of the placed widgets back to front, handing each its pose and group
 * opacity and skipping those their groups have faded out completely.
 */
#include "engine/ui/ui_draw.h"

#include "engine/ui/graphic.h"
#include "engine/ui/widget_walk.h"

namespace engine {

DrawList2D build_draw_list(Scene& scene, const TextMeasurer& measurer) {
  DrawList2D list;
  for (const PlacedWidget& widget : placed_widgets(scene)) {
    if (widget.groups.alpha <= 0.0f) continue;
    const DrawContext context{widget.rect, widget.groups.alpha, widget.scale, widget.rotation_degrees,
                              &measurer};
    widget.graphic->draw(list, context);
  }
  return list;
}

}  // namespace engine
