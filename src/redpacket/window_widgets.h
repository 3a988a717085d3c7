#pragma once
// Null-safe steps on the window references: each is skipped when the reference is not assigned.

#include <glm/glm.hpp>
#include <string>
#include <utility>

#include "engine/scene/game_object.h"
#include "engine/scene/life.h"
#include "engine/ui/text.h"

namespace kavo::widgets {

inline void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->set_active(active);
}

inline void setText(const engine::Ref<engine::Text>& text, std::string value) {
  if (text) text->set_text(std::move(value));
}

/// Shows or hides the object of `text`.
inline void showText(const engine::Ref<engine::Text>& text, bool shown) {
  if (text) text->game_object().set_active(shown);
}

inline void place(const engine::Ref<engine::Text>& text, glm::vec3 at) {
  if (text) text->transform().set_local_position(at);
}

}  // namespace kavo::widgets
