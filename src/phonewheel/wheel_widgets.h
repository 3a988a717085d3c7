#pragma once
// Null-safe steps on the widget references the scene builder assigns: each is skipped when the
// reference is unassigned or its widget has gone.

#include <functional>
#include <string>
#include <utility>

#include "engine/scene/game_object.h"
#include "engine/scene/life.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace PhoneWheel::widgets {

inline void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->set_active(active);
}

inline void SetText(const engine::Ref<engine::Text>& text, std::string value) {
  if (text) text->set_text(std::move(value));
}

inline void SetInteractable(const engine::Ref<engine::Button>& button, bool on) {
  if (button) button->set_interactable(on);
}

inline void SetEnabled(const engine::Ref<engine::Image>& image, bool on) {
  if (image) image->set_enabled(on);
}

/// Adds `action` to the clicks of `button`.
inline void OnClick(const engine::Ref<engine::Button>& button, std::function<void()> action) {
  if (button) button->on_click().add(std::move(action));
}

}  // namespace PhoneWheel::widgets
