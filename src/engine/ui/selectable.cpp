/*
 * Turns a pointer press and release into a click only when the widget was usable at both ends and
 * was not switched off in between.
 */
#include "engine/ui/selectable.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"

namespace engine {

void Selectable::set_interactable(bool on) noexcept {
  interactable_ = on;
  if (!on) pressed_ = false;
}

bool Selectable::is_interactable() const {
  return interactable_ && is_active_and_enabled() && inherited_groups(game_object()).interactable;
}

void Selectable::press() { pressed_ = is_interactable(); }

void Selectable::release(bool clicked) {
  const bool was_pressed = pressed_;
  // Cleared before the handler runs, so handle_click already finds pressed() false.
  pressed_ = false;
  if (was_pressed && clicked && is_interactable()) handle_click();
}

}  // namespace engine
