/*
 * Joins the widgets of widget_kit to the wheel's text sheet. Here sheet_words looks up a key,
 * sheet_text shows the words and leaves the key on the object, and sheet_button puts such a text
 * on a button. Callers therefore pass keys, not words; bar_fill stands apart and makes a progress
 * fill.
 */
#include "game/wheel/wheel_scene_kit.h"

#include <utility>

#include "engine/ui/rect_layout.h"
#include "phonewheel/i18n/localization.h"
#include "phonewheel/i18n/localization_lable.h"

namespace wheel_kit {

using PhoneWheel::I18::Localization;
using PhoneWheel::I18::LocalizationLable;

std::string sheet_words(const char* key) {
  return LocalizationLable::WithLineBreaks(Localization::Instance()->GetLable(key, 0));
}

engine::Text& sheet_text(engine::GameObject& object, const char* key, float size, glm::vec4 colour,
                         bool bold) {
  // Set now as well, so that the text is there before the label's first frame.
  engine::Text& text = widget_kit::caption(object, sheet_words(key), size, colour, bold);
  object.add_component<LocalizationLable>().key = key;
  return text;
}

engine::Button& sheet_button(engine::Scene& scene, engine::GameObject& parent, std::string name,
                             glm::vec2 anchor, glm::vec2 offset, glm::vec2 size, const char* key,
                             float font_size) {
  // Made with an empty label, since the words must come from sheet_text to carry their key.
  engine::Button& button =
      widget_kit::button(scene, parent, std::move(name), anchor, offset, size, "",
                         {widget_kit::kButtonRed, font_size}, widget_kit::play_button_clip);
  // The text goes into the child named "Face"; without a child of that name the button would stay
  // unlabelled.
  for (engine::Transform* child : button.transform().children())
    if (child->game_object().name() == "Face")
      sheet_text(widget_kit::fill(scene, child->game_object(), "Text"), key, font_size, widget_kit::kWhite,
                 true);
  return button;
}

engine::Image& bar_fill(engine::Scene& scene, engine::GameObject& bar) {
  engine::Image& fill =
      widget_kit::quad(widget_kit::fill(scene, bar, "Fill", glm::vec4(3.0f)), kBarFill, false);
  fill.set_fill(engine::FillMethod::Horizontal, 0);
  // Empty until a progress is set.
  fill.set_fill_amount(0.0f);
  return fill;
}

}  // namespace wheel_kit
