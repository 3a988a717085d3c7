#pragma once
// Hands the pointer and the keyboard to the widgets every frame: a press goes to the button or
// input field under the pointer (the nearest one above the top widget hit), a click when the
// pointer comes up over the same one, typed text to the focused input field.
//
// While enabled it runs as a scene hook at FrameStage::Input, in the order hooks were added: make
// it after the hook that calls Input::begin_frame(), so that it sees this frame's input. Widgets
// then react before the every-frame callbacks of the same frame.

#include "engine/scene/component.h"
#include "engine/scene/life.h"
#include "engine/scene/scene.h"

namespace engine {

class Selectable;

class EventSystem : public Component {
 public:
  /// Handles this frame's pointer and keys; the Input hook calls it.
  void process_input();

 protected:
  void on_enable() override;
  void on_disable() override;

 private:
  void press();
  void release();
  [[nodiscard]] Selectable* selectable_under_pointer();

  HookId hook_ = 0;
  Ref<Selectable> pressed_;
};

}  // namespace engine
