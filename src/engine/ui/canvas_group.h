#pragma once
// Opacity and input switches for a whole widget subtree: alphas of nested groups multiply into
// every colour below, and either switch turned off anywhere above a widget turns it off.

#include "engine/scene/component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
 public:
  [[nodiscard]] float alpha() const noexcept { return alpha_; }
  /// Opacity 0..1 (clamped) multiplied into the colours of this object and everything below.
  void set_alpha(float alpha) noexcept;
  /// Off: buttons and input fields below ignore the pointer (they still block what lies under them).
  [[nodiscard]] bool interactable() const noexcept { return interactable_; }
  void set_interactable(bool on) noexcept { interactable_ = on; }
  /// Off: widgets below are not hit by the pointer at all, so it reaches what lies under them.
  [[nodiscard]] bool blocks_raycasts() const noexcept { return blocks_raycasts_; }
  void set_blocks_raycasts(bool on) noexcept { blocks_raycasts_ = on; }

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocks_raycasts_ = true;
};

/// What the enabled groups on `object` and above it add up to.
struct GroupEffect {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocks_raycasts = true;
};

/// Folds `group` into `outer` when it is enabled.
[[nodiscard]] GroupEffect apply_group(const CanvasGroup& group, GroupEffect outer) noexcept;
/// Folds the enabled groups on `object` (not above it) into `outer`.
[[nodiscard]] GroupEffect apply_groups(const GameObject& object, GroupEffect outer);
/// The effect of every enabled group on `object` and its parents.
[[nodiscard]] GroupEffect inherited_groups(const GameObject& object);

}  // namespace engine
