#pragma once
// Hands the pointer and the keyboard to the widgets every frame: a press goes to the button or
// input field under the pointer (the nearest one above the top widget hit), a click when the
// pointer comes up over the same one, typed text to the focused input field.
//
// While enabled it runs as a scene hook at FrameStage::Input, in the order hooks were added: make
// it after the hook that calls Input::begin_frame(), so that it sees this frame's input. Widgets
// then react before the every-frame callbacks of the same frame.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/life.h"
#include "engine/scene/scene.h"

namespace engine {

class InputField;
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
  // The active input fields, searched again only when the scene's structure changed.
  [[nodiscard]] const std::vector<InputField*>& input_fields();

  HookId hook_ = 0;
  Ref<Selectable> pressed_;
  std::vector<InputField*> input_fields_;
  std::optional<std::uint64_t> input_fields_version_;
};

}  // namespace engine
