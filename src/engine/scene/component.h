#pragma once
// Behaviour attached to a scene object. The scene calls the lifecycle hooks: creation, enable,
// disable, first frame, every frame, every physics step, contact begin, application focus and
// destruction (at the end of the frame in which it was asked for).

#include "engine/scene/contact.h"
#include "engine/scene/life.h"
#include "engine/time/sequence.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

class Component : public Living {
 public:
  ~Component() override = default;

  [[nodiscard]] GameObject& game_object() const noexcept { return *owner_; }
  [[nodiscard]] Transform& transform() const noexcept;
  [[nodiscard]] Scene& scene() const noexcept;

  [[nodiscard]] bool enabled() const noexcept { return enabled_; }
  /// Enabling or disabling calls on_enable / on_disable when the object is active.
  void set_enabled(bool enabled);
  /// Enabled and on an object active in the hierarchy: the hooks run.
  [[nodiscard]] bool is_active_and_enabled() const noexcept;

  /// Runs `sequence` as this component's: it stops when the component goes or stop_sequence is called.
  SequenceId start_sequence(Sequence sequence);
  void stop_sequence(SequenceId id);
  void stop_all_sequences();

 protected:
  Component() = default;

  /// Once, when the component is created on an active object (or on first activation).
  virtual void awake() {}
  virtual void on_enable() {}
  virtual void on_disable() {}
  /// Once, before the first every-frame call.
  virtual void start() {}
  // A class without its own every-frame or every-step hook reaches these once, and the scene
  // then stops calling it.
  virtual void update() { has_update_ = false; }
  virtual void fixed_update() { has_fixed_update_ = false; }
  virtual void on_contact_begin(const Contact&) {}
  virtual void on_application_focus(bool) {}
  virtual void on_destroy() {}

 private:
  void wake();

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool destroy_requested_ = false;
  bool has_update_ = true;
  bool has_fixed_update_ = true;

  friend class GameObject;
  friend class Scene;
};

}  // namespace engine
