#pragma once
// A button: pressed when the pointer goes down on it, clicked when the pointer comes up over it
// again; the click actions run in the order they were added.

#include "engine/ui/actions.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable {
 public:
  /// The click actions: add with on_click().add(fn), remove with the id it gave.
  [[nodiscard]] Actions<>& on_click() noexcept { return on_click_; }
  /// Clicks the button as the pointer would: nothing happens unless it is interactable.
  void click();

 protected:
  void handle_click() override { on_click_.invoke(); }

 private:
  Actions<> on_click_;
};

}  // namespace engine
