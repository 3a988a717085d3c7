#pragma once
// The widget trees of a scene's root canvases as they stand after its last change of structure:
// which objects hold a rect, canvas groups and drawing widgets, in hierarchy order. Found again
// only when the scene's structure changes, so that placing the widgets every frame looks nothing up.

#include <cstddef>
#include <vector>

namespace engine {

class Canvas;
class CanvasGroup;
class GameObject;
class Graphic;
class RectLayout;
class Scene;

struct WidgetNode {
  GameObject* object = nullptr;
  RectLayout* layout = nullptr;  // none on the root canvas, which has the canvas's rect
  std::vector<const CanvasGroup*> groups;
  std::vector<Graphic*> graphics;  // enabled or not: checked when placed
  std::size_t parent = 0;          // index of the parent's node; unused on the root canvas
  bool leaf = true;                // no node below it
};

/// One root canvas: its nodes are nodes[first, end), the canvas's own first, parents before children.
struct CanvasTree {
  Canvas* canvas = nullptr;
  std::size_t first = 0;
  std::size_t end = 0;
};

struct WidgetTrees {
  std::vector<WidgetNode> nodes;
  std::vector<CanvasTree> canvases;  // in scene order
};

/// The trees of the active, enabled root canvases of `scene` with their active objects; valid
/// until the scene's structure changes.
[[nodiscard]] const WidgetTrees& widget_trees(const Scene& scene);

}  // namespace engine
