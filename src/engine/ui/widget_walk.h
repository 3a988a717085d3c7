#pragma once
// Every drawing widget of the scene in drawing order (back to front): camera canvases, then
// overlay canvases, each by sort order (camera canvases of one order: the farther first); inside a
// canvas the hierarchy order, children after (on top of) their parents. Inactive objects and
// objects being destroyed are left out.

#include <vector>

#include "engine/render/draw_list_2d.h"
#include "engine/ui/canvas_group.h"

namespace engine {

class Graphic;
class Scene;

struct PlacedWidget {
  Graphic* graphic = nullptr;
  Rect2D rect;         // screen pixels
  GroupEffect groups;  // the canvas groups above it, folded
  float scale = 1.0f;  // pixels per layout unit
  float rotation_degrees = 0.0f;
};

/// Lays out every canvas and lists its enabled widgets in drawing order.
[[nodiscard]] std::vector<PlacedWidget> placed_widgets(Scene& scene);
/// placed_widgets() of the raycast targets only, without scale and rotation (left at 1 and 0):
/// what hit-testing needs.
[[nodiscard]] std::vector<PlacedWidget> placed_hit_targets(Scene& scene);

}  // namespace engine
