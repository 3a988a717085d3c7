/*
 * Keeps the text and focus of a one-line entry and mirrors both to its widgets. Every edit builds
 * a new string and hands it to change_to(), which stores it, refreshes the widgets and then runs
 * the value-changed actions.
 */
#include "engine/ui/input_field.h"

#include <utility>
#include <variant>

#include "engine/scene/scene.h"
#include "engine/ui/utf8.h"

namespace engine {

void InputField::set_text(std::string_view text) {
  std::string clean = utf8_printable(text);
  // Cutting after the cleaning keeps dropped characters from using up the limit.
  if (character_limit_ > 0) clean = std::string(utf8_prefix(clean, character_limit_));
  change_to(std::move(clean));
}

void InputField::set_character_limit(std::size_t limit) {
  character_limit_ = limit;
  if (limit > 0) change_to(std::string(utf8_prefix(text_, limit)));
}

void InputField::set_text_component(Text* text) {
  text_component_ = text;
  if (text) text->set_rich_text(false);
  show();
}

void InputField::set_placeholder(Graphic* placeholder) {
  placeholder_ = placeholder;
  show();
}

void InputField::focus() {
  if (focused_ || !is_interactable()) return;
  // The other fields run their end-edit actions before this one counts as focused.
  for (InputField* other : scene().find_objects_of_type<InputField>())
    if (other != this) other->unfocus();
  focused_ = true;
  show();
}

void InputField::unfocus() {
  if (!focused_) return;
  // Cleared before the actions run, so an unfocus() call from one of them returns at once.
  focused_ = false;
  show();
  on_end_edit_.invoke(text_);
}

void InputField::type(std::string_view utf8) {
  std::string added = utf8_printable(utf8);
  if (character_limit_ > 0) {
    const std::size_t length = utf8_length(text_);
    // The comparison keeps the unsigned subtraction from wrapping round. With a limit of 5 and 3
    // characters present, typing 4 more adds the first 2.
    const std::size_t room = length < character_limit_ ? character_limit_ - length : 0;
    added = std::string(utf8_prefix(added, room));
  }
  if (!added.empty()) change_to(text_ + added);
}

void InputField::backspace() {
  if (text_.empty()) return;
  std::string shorter = text_;
  utf8_pop_back(shorter);
  change_to(std::move(shorter));
}

void InputField::apply_edits(const std::vector<TextEdit>& edits) {
  for (const TextEdit& edit : edits) {
    // Tested before each edit, since Enter or an action can end the focus midway; the remaining
    // edits are then dropped.
    if (!focused_ || !is_interactable()) return;
    if (const auto* typed = std::get_if<std::string>(&edit))
      type(*typed);
    else if (std::get<EditKey>(edit) == EditKey::Backspace)
      backspace();
    else
      unfocus();
  }
}

void InputField::on_disable() {
  Selectable::on_disable();
  unfocus();
}

void InputField::change_to(std::string text) {
  // Setting the same text again runs no actions.
  if (text == text_) return;
  text_ = std::move(text);
  show();
  on_value_changed_.invoke(text_);
}

void InputField::show() {
  if (Text* shown = text_component_.get()) {
    shown->set_text(text_);
    shown->set_caret_visible(focused_);
  }
  if (Graphic* placeholder = placeholder_.get()) placeholder->set_enabled(text_.empty());
}

}  // namespace engine
