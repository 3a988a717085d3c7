#include "engine/ui/widget_walk.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/widget_tree.h"

namespace engine {
namespace {

[[nodiscard]] bool draws_before(const Canvas* a, const Canvas* b) {
  const bool a_camera = a->render_mode() == CanvasRenderMode::ScreenSpaceCamera;
  const bool b_camera = b->render_mode() == CanvasRenderMode::ScreenSpaceCamera;
  if (a_camera != b_camera) return a_camera;
  if (a->sort_order() != b->sort_order()) return a->sort_order() < b->sort_order();
  return a_camera && a->plane_distance() > b->plane_distance();
}

// A node's rect in its own layout units (none without a layout) and the groups above it, folded.
struct PlacedNode {
  std::optional<Rect2D> local;
  GroupEffect groups;
};

GroupEffect fold(const WidgetNode& node, GroupEffect outer) {
  for (const CanvasGroup* group : node.groups) outer = apply_group(*group, outer);
  return outer;
}

// What a walk lists: every drawing widget with its pose, or only what the pointer can hit.
enum class Listing { Drawn, HitTargets };

// The graphic's own flag first: most are not targets, and their objects need not be read.
bool listed(const Graphic& graphic, Listing listing) {
  return (listing == Listing::Drawn || graphic.raycast_target()) && graphic.is_active_and_enabled();
}

bool lists_any(const WidgetNode& node, Listing listing) {
  return std::any_of(node.graphics.begin(), node.graphics.end(),
                     [listing](const Graphic* graphic) { return listed(*graphic, listing); });
}

void add_widgets(const WidgetNode& node, const PlacedNode& placed, Listing listing,
                 std::vector<PlacedWidget>& out) {
  if (!placed.local || !lists_any(node, listing)) return;
  const Transform& transform = node.object->transform();
  PlacedWidget widget{nullptr, to_screen(transform, *placed.local), placed.groups};
  if (listing == Listing::Drawn) {
    widget.scale = std::abs(transform.lossy_scale().y);
    widget.rotation_degrees = transform.euler_angles().z;
  }
  for (Graphic* graphic : node.graphics)
    if (listed(*graphic, listing)) {
      widget.graphic = graphic;
      out.push_back(widget);
    }
}

// Each node is placed once, under its parent placed just before: no chain is placed twice.
void place_tree(const WidgetTrees& trees, const CanvasTree& tree, Listing listing,
                std::vector<PlacedNode>& placed, std::vector<PlacedWidget>& out) {
  GameObject& root = *trees.nodes[tree.first].object;
  const Transform* above = root.transform().parent();
  placed[tree.first].groups =
      fold(trees.nodes[tree.first], above ? inherited_groups(above->game_object()) : GroupEffect{});
  static_cast<void>(layout_screen_rect(root));  // places the canvas and anything above it
  placed[tree.first].local = tree.canvas->rect();
  add_widgets(trees.nodes[tree.first], placed[tree.first], listing, out);
  for (std::size_t i = tree.first + 1; i < tree.end; ++i) {
    const WidgetNode& node = trees.nodes[i];
    // A hit test skips the leaves that cannot be hit (the balls' labels): nothing needs their place.
    if (listing == Listing::HitTargets && node.leaf && !lists_any(node, listing)) continue;
    const PlacedNode& parent = placed[node.parent];
    placed[i].groups = fold(node, parent.groups);
    placed[i].local = std::nullopt;
    if (node.layout) {
      const Rect2D parent_rect = parent.local.value_or(Rect2D{});
      node.layout->follow_parent_within(parent_rect);
      placed[i].local = node.layout->rect_within(parent_rect);
    }
    add_widgets(node, placed[i], listing, out);
  }
}

std::vector<PlacedWidget> place_widgets(Scene& scene, Listing listing) {
  const WidgetTrees& trees = widget_trees(scene);
  std::vector<const CanvasTree*> order;
  for (const CanvasTree& tree : trees.canvases) order.push_back(&tree);
  std::stable_sort(order.begin(), order.end(), [](const CanvasTree* a, const CanvasTree* b) {
    return draws_before(a->canvas, b->canvas);
  });
  std::vector<PlacedNode> placed(trees.nodes.size());
  std::vector<PlacedWidget> widgets;
  for (const CanvasTree* tree : order) place_tree(trees, *tree, listing, placed, widgets);
  return widgets;
}

}  // namespace

std::vector<PlacedWidget> placed_widgets(Scene& scene) { return place_widgets(scene, Listing::Drawn); }

std::vector<PlacedWidget> placed_hit_targets(Scene& scene) {
  return place_widgets(scene, Listing::HitTargets);
}

}  // namespace engine
