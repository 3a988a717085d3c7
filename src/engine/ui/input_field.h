#pragma once
// A one-line text entry: a click focuses it, typed UTF-8 text (any script) is appended up to the
// character limit, backspace removes one whole character, Enter or a press elsewhere ends the edit.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/life.h"
#include "engine/ui/actions.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine {

class InputField : public Selectable {
 public:
  [[nodiscard]] const std::string& text() const noexcept { return text_; }
  /// Replaces the text (control characters and broken UTF-8 dropped, cut to the limit).
  void set_text(std::string_view text);
  /// Most characters (code points) the text may hold; 0: no limit.
  [[nodiscard]] std::size_t character_limit() const noexcept { return character_limit_; }
  void set_character_limit(std::size_t limit);

  /// The text widget that shows the typed text (markup in it is shown as typed).
  void set_text_component(Text* text);
  [[nodiscard]] Text* text_component() const noexcept { return text_component_.get(); }
  /// The widget shown instead while the text is empty ("Enter your name").
  void set_placeholder(Graphic* placeholder);

  [[nodiscard]] bool focused() const noexcept { return focused_; }
  /// Starts editing (other fields of the scene stop); nothing when not interactable.
  void focus();
  /// Ends editing; the end-edit actions run with the text.
  void unfocus();

  /// Appends typed text as far as the limit allows.
  void type(std::string_view utf8);
  /// Removes the last character.
  void backspace();
  /// Applies typed text and keys in order while focused (the event system hands them every frame).
  void apply_edits(const std::vector<TextEdit>& edits);

  /// Runs with the new text after every change.
  [[nodiscard]] Actions<std::string>& on_value_changed() noexcept { return on_value_changed_; }
  /// Runs with the text when editing ends.
  [[nodiscard]] Actions<std::string>& on_end_edit() noexcept { return on_end_edit_; }

 protected:
  void handle_click() override { focus(); }
  void on_disable() override;

 private:
  void change_to(std::string text);
  void show();

  std::string text_;
  std::size_t character_limit_ = 0;
  bool focused_ = false;
  Ref<Text> text_component_;
  Ref<Graphic> placeholder_;
  Actions<std::string> on_value_changed_;
  Actions<std::string> on_end_edit_;
};

}  // namespace engine
