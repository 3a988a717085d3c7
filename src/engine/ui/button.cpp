/*
 * Clicks made from code go straight to the actions, with no press or release.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::click() {
  if (is_interactable()) on_click_.invoke();
}

}  // namespace engine
