/*
 * Flattens the object hierarchy under each root canvas into one array of nodes, parents before
 * children, so later passes can run through it by index. The result is cached per thread and
 * rebuilt when the scene's id or structure version differs from the cached one.
 */
#include "engine/ui/widget_tree.h"

#include <cstdint>

#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_layout.h"

namespace engine {
namespace {

WidgetNode node_of(GameObject& object, RectLayout* layout, std::size_t parent) {
  WidgetNode node{&object, layout, {}, {}, parent};
  for (const auto& component : object.components()) {
    if (const auto* group = dynamic_cast<const CanvasGroup*>(component.get())) node.groups.push_back(group);
    if (auto* graphic = dynamic_cast<Graphic*>(component.get())) node.graphics.push_back(graphic);
  }
  return node;
}

void add_below(GameObject& object, std::size_t parent, std::vector<WidgetNode>& nodes) {
  // Returning here drops the whole subtree, not just this object.
  if (!object.active_self() || object.destroying()) return;
  nodes.push_back(node_of(object, object.get_component<RectLayout>(), parent));
  // Parents are held by index because push_back may move the nodes and would leave references
  // dangling.
  nodes[parent].leaf = false;
  const std::size_t index = nodes.size() - 1;
  for (const Transform* child : object.transform().children()) add_below(child->game_object(), index, nodes);
}

WidgetTrees find_trees(const Scene& scene) {
  WidgetTrees trees;
  for (const auto& object : scene.objects()) {
    Canvas* canvas = object->get_component<Canvas>();
    // Canvases that are not roots get no tree of their own; add_below does not stop at them, so
    // they become ordinary nodes.
    if (!canvas || object->destroying() || !canvas->is_active_and_enabled() || !canvas->is_root()) continue;
    const std::size_t first = trees.nodes.size();
    // The canvas's node names itself as parent, so climbing by parent must stop at first.
    trees.nodes.push_back(node_of(*object, nullptr, first));
    for (const Transform* child : object->transform().children())
      add_below(child->game_object(), first, trees.nodes);
    trees.canvases.push_back({canvas, first, trees.nodes.size()});
  }
  return trees;
}

struct CachedTrees {
  std::uint64_t scene_id = 0;  // no scene has id 0
  std::uint64_t version = 0;
  WidgetTrees trees;
};

}  // namespace

const WidgetTrees& widget_trees(const Scene& scene) {
  // Holds one scene at a time: asking for another scene on the same thread overwrites the trees
  // that earlier references point to.
  thread_local CachedTrees cache;
  if (cache.scene_id != scene.id() || cache.version != scene.structure_version()) {
    cache.trees = find_trees(scene);
    cache.scene_id = scene.id();
    cache.version = scene.structure_version();
  }
  return cache.trees;
}

}  // namespace engine
