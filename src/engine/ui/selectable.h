#pragma once
// The base of the widgets the pointer works (buttons, input fields): the interactable switch, the
// pressed state, and the press, release and click the event system hands them.

#include "engine/scene/component.h"

namespace engine {

class Selectable : public Component {
 public:
  /// Off: pointer presses and clicks do nothing (the widget still blocks what lies under it).
  [[nodiscard]] bool interactable() const noexcept { return interactable_; }
  void set_interactable(bool on) noexcept;
  /// Interactable, active and enabled, and no canvas group above turns interaction off.
  [[nodiscard]] bool is_interactable() const;
  /// The pointer went down on this widget and has not come up yet.
  [[nodiscard]] bool pressed() const noexcept { return pressed_; }

  /// The pointer went down on this widget.
  void press();
  /// The pointer came up; `clicked` when it came up over this widget, which then reacts.
  void release(bool clicked);

 protected:
  /// A whole click (down and up over this widget) while interactable.
  virtual void handle_click() {}
  void on_disable() override { pressed_ = false; }

 private:
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace engine
