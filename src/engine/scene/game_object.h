#pragma once
// A scene object: name, tag, layer, active flag, a transform and the components that give it
// behaviour. Objects are made and destroyed through their Scene, never by hand.

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/life.h"
#include "engine/scene/transform.h"

namespace engine {

class Scene;

class GameObject : public Living {
 public:
  GameObject(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)), transform_(*this) {}
  ~GameObject() override;

  [[nodiscard]] Scene& scene() const noexcept { return scene_; }
  [[nodiscard]] Transform& transform() noexcept { return transform_; }
  [[nodiscard]] const Transform& transform() const noexcept { return transform_; }

  [[nodiscard]] const std::string& name() const noexcept { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  [[nodiscard]] const std::string& tag() const noexcept { return tag_; }
  void set_tag(std::string tag);
  [[nodiscard]] bool compare_tag(std::string_view tag) const noexcept { return tag_ == tag; }
  /// Physics and ray-cast layer, 0..31.
  [[nodiscard]] int layer() const noexcept { return layer_; }
  void set_layer(int layer) noexcept { layer_ = layer; }

  [[nodiscard]] bool active_self() const noexcept { return active_; }
  /// Active itself and every parent active (kept up to date, not walked).
  [[nodiscard]] bool active_in_hierarchy() const noexcept { return active_in_hierarchy_; }
  /// Activation enables (and wakes) the components of this object and its active children.
  void set_active(bool active);
  /// Destruction was asked for; the object goes at the end of the frame.
  [[nodiscard]] bool destroying() const noexcept { return destroying_; }

  /// Adds a component made from `args`; it wakes at once when the object is active.
  template <class T, class... Args>
  T& add_component(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    attach(std::move(component));
    return ref;
  }
  template <class T>
  [[nodiscard]] T* get_component() const {
    for (const auto& c : components_)
      if (auto* found = dynamic_cast<T*>(c.get()); found && !c->destroy_requested_) return found;
    return nullptr;
  }
  template <class T>
  [[nodiscard]] T* get_component_in_children(bool include_inactive = false) const {
    if (!include_inactive && !active_in_hierarchy()) return nullptr;
    if (T* own = get_component<T>()) return own;
    for (const Transform* child : transform_.children())
      if (T* found = child->game_object().get_component_in_children<T>(include_inactive)) return found;
    return nullptr;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> get_components_in_children(bool include_inactive = false) const {
    std::vector<T*> found;
    collect_in_children<T>(found, include_inactive);
    return found;
  }
  template <class T>
  [[nodiscard]] T* get_component_in_parent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* found = t->game_object().get_component<T>()) return found;
    return nullptr;
  }
  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const noexcept {
    return components_;
  }

  /// Hands a contact-begin to every enabled component (the physics world calls this after a step).
  void send_contact_begin(const Contact& contact);

 private:
  template <class T>
  void collect_in_children(std::vector<T*>& found, bool include_inactive) const {
    if (!include_inactive && !active_in_hierarchy()) return;
    for (const auto& c : components_)
      if (auto* match = dynamic_cast<T*>(c.get()); match && !c->destroy_requested_) found.push_back(match);
    for (const Transform* child : transform_.children())
      child->game_object().collect_in_children<T>(found, include_inactive);
  }
  void attach(std::unique_ptr<Component> component);
  void activate_tree(bool becoming_active);
  // The parent or the activity changed: refreshes the kept activity of this subtree.
  void hierarchy_changed();
  void refresh_active_in_hierarchy() noexcept;

  Scene& scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_ = true;
  bool active_in_hierarchy_ = true;
  bool destroying_ = false;
  bool kept_across_scenes_ = false;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;

  friend class Scene;
  friend class Transform;
};

}  // namespace engine
