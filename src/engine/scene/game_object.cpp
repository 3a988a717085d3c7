/*
 * Keeps the stored activity of an object tree and the hooks of its components in step. A change of
 * the active flag first refreshes active_in_hierarchy_ through the whole subtree, and only then
 * does activate_tree run hooks, an object's own before its children's.
 */
#include "engine/scene/game_object.h"

#include "engine/scene/scene.h"

namespace engine {

GameObject::~GameObject() {
  // Components go before the transform they may still read.
  while (!components_.empty()) components_.pop_back();
  transform_.detach();
  // Children still attached become roots, so none keeps a pointer to this freed transform.
  for (Transform* child : transform_.children_) {
    child->parent_ = nullptr;
    child->parent_changed();
  }
}

void GameObject::set_tag(std::string tag) {
  tag_ = std::move(tag);
  scene_.note_structure_change();
}

void GameObject::set_active(bool active) {
  if (active_ == active) return;
  const bool was_active = active_in_hierarchy_;
  active_ = active;
  hierarchy_changed();
  // Below an inactive parent the effective activity stays false either way, so no hook runs.
  if (was_active != active_in_hierarchy_) activate_tree(!was_active);
}

void GameObject::hierarchy_changed() {
  refresh_active_in_hierarchy();
  scene_.note_structure_change();
}

void GameObject::refresh_active_in_hierarchy() noexcept {
  const Transform* parent = transform_.parent();
  // Reads the parent's stored flag, which is why the refresh must go from the top down.
  active_in_hierarchy_ = active_ && (!parent || parent->game_object().active_in_hierarchy_);
  for (const Transform* child : transform_.children()) child->game_object().refresh_active_in_hierarchy();
}

void GameObject::activate_tree(bool becoming_active) {
  for (const auto& owned : components_) {
    Component& c = *owned;
    if (c.destroy_requested_) continue;
    if (becoming_active) {
      c.wake();
      if (c.enabled_) invoke_guarded([&c] { c.on_enable(); });
    } else if (c.enabled_) {
      invoke_guarded([&c] { c.on_disable(); });
      c.stop_all_sequences();  // sequences end with their object's activity
    }
  }
  for (Transform* child : transform_.children())
    if (child->game_object().active_) child->game_object().activate_tree(becoming_active);
}

void GameObject::attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.owner_ = this;
  components_.push_back(std::move(component));
  // Queued even when inactive: run_starts holds the component back until it can start.
  scene_.queue_start(c);
  scene_.note_structure_change();
  if (!active_in_hierarchy()) return;
  c.wake();
  // awake() may have disabled or destroyed its own component, so both flags are read after wake().
  if (c.enabled_ && !c.destroy_requested_) invoke_guarded([&c] { c.on_enable(); });
}

void GameObject::send_contact_begin(const Contact& contact) {
  // With the count fixed, components added by a hook miss this contact; indexing stays valid if
  // the vector grows.
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count && !destroying_; ++i) {
    Component& c = *components_[i];
    if (c.is_active_and_enabled()) invoke_guarded([&c, &contact] { c.on_contact_begin(contact); });
  }
}

}  // namespace engine
