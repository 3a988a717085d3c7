/*
 * Handles a component's enabled state, its single awake and its sequences, which run in the
 * scene's scheduler with this component as owner. These methods go through owner_, which
 * GameObject::attach sets after construction, so a component's constructor must not call them.
 */
#include "engine/scene/component.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

Transform& Component::transform() const noexcept { return owner_->transform(); }
Scene& Component::scene() const noexcept { return owner_->scene(); }

void Component::set_enabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  owner_->scene().note_structure_change();
  // On an inactive object only the flag changes; activate_tree reads it later and calls on_enable
  // then.
  if (!owner_->active_in_hierarchy() || destroy_requested_) return;
  if (enabled) {
    wake();
    invoke_guarded([this] { on_enable(); });
  } else {
    invoke_guarded([this] { on_disable(); });
  }
}

bool Component::is_active_and_enabled() const noexcept {
  return enabled_ && !destroy_requested_ && owner_->active_in_hierarchy();
}

void Component::wake() {
  if (awoken_) return;
  // Set before the hook, so an awake() that throws or leads back here is not repeated.
  awoken_ = true;
  invoke_guarded([this] { awake(); });
}

SequenceId Component::start_sequence(Sequence sequence) {
  return scene().sequences().start(std::move(sequence), life(), this);
}

void Component::stop_sequence(SequenceId id) { scene().sequences().stop(id); }

void Component::stop_all_sequences() { scene().sequences().stop_owner(this); }

}  // namespace engine
