/*
 * Folds canvas groups into one effect, passed by value from the root down to the object asked
 * about. Disabled groups leave it unchanged.
 */
#include "engine/ui/canvas_group.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"

namespace engine {

void CanvasGroup::set_alpha(float alpha) noexcept {
  // NaN is caught first because clamp would let it through.
  alpha_ = std::isnan(alpha) ? 1.0f : std::clamp(alpha, 0.0f, 1.0f);
}

GroupEffect apply_group(const CanvasGroup& group, GroupEffect outer) noexcept {
  if (!group.enabled()) return outer;
  outer.alpha *= group.alpha();
  outer.interactable = outer.interactable && group.interactable();
  outer.blocks_raycasts = outer.blocks_raycasts && group.blocks_raycasts();
  return outer;
}

GroupEffect apply_groups(const GameObject& object, GroupEffect outer) {
  for (const auto& component : object.components())
    if (const auto* group = dynamic_cast<const CanvasGroup*>(component.get()))
      outer = apply_group(*group, outer);
  return outer;
}

GroupEffect inherited_groups(const GameObject& object) {
  const Transform* parent = object.transform().parent();
  // Recursion reaches the root before anything is folded; two nested groups of alpha 0.5 give 0.25
  // at the lower one.
  const GroupEffect outer = parent ? inherited_groups(parent->game_object()) : GroupEffect{};
  return apply_groups(object, outer);
}

}  // namespace engine
