#include "game/screens/widget_kit.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/text_layout.h"
#include "engine/ui/rect_layout.h"
#include "game/effects/audio_manager.h"

namespace widget_kit {

engine::GameObject& node(engine::Scene& scene, engine::GameObject& parent, std::string name, glm::vec2 anchor,
                         glm::vec2 offset, glm::vec2 size) {
  engine::GameObject& object = scene.create(std::move(name), &parent.transform());
  auto& layout = object.add_component<engine::RectLayout>();
  layout.set_anchors(anchor, anchor);
  layout.set_size_delta(size);
  layout.set_anchored_position(offset);
  return object;
}

engine::GameObject& fill(engine::Scene& scene, engine::GameObject& parent, std::string name,
                         glm::vec4 inset) {
  engine::GameObject& object = scene.create(std::move(name), &parent.transform());
  auto& layout = object.add_component<engine::RectLayout>();
  layout.set_anchors({0.0f, 0.0f}, {1.0f, 1.0f});
  layout.set_size_delta({-inset.x - inset.z, -inset.y - inset.w});
  layout.set_anchored_position({(inset.x - inset.z) * 0.5f, (inset.y - inset.w) * 0.5f});
  return object;
}

engine::Image& quad(engine::GameObject& object, glm::vec4 colour, bool takes_pointer) {
  auto& image = object.add_component<engine::Image>();
  image.set_color(colour);
  image.set_raycast_target(takes_pointer);
  return image;
}

engine::Image& picture(engine::GameObject& object, const char* art, bool takes_pointer) {
  engine::Image& image = quad(object, kWhite, takes_pointer);
  image.set_picture(art);
  return image;
}

engine::Text& caption(engine::GameObject& object, std::string text, float size, glm::vec4 colour, bool bold) {
  auto& widget = object.add_component<engine::Text>();
  widget.set_text(std::move(text));
  widget.set_font_size(size);
  widget.set_color(colour);
  widget.set_bold(bold);
  widget.set_alignment(engine::TextAlign::MiddleCenter);
  widget.set_raycast_target(false);
  return widget;
}

engine::Text& outlined(engine::Text& text) {
  constexpr float kShareOfSize = 0.1f;
  constexpr float kThinnest = 2.0f;
  text.set_outline(kTextOutline, std::max(kThinnest, text.font_size() * kShareOfSize));
  return text;
}

void play_button_clip() {
  if (AudioManager* audio = AudioManager::Instance.get()) audio->playButtonClip();
}

engine::Button& button(engine::Scene& scene, engine::GameObject& parent, std::string name, glm::vec2 anchor,
                       glm::vec2 offset, glm::vec2 size, const std::string& text, ButtonLook look,
                       std::function<void()> action) {
  engine::GameObject& object = node(scene, parent, std::move(name), anchor, offset, size);
  quad(object, glm::vec4(glm::vec3(look.colour) * 0.6f, 1.0f));
  engine::GameObject& face = fill(scene, object, "Face", {0.0f, kButtonEdge, 0.0f, 0.0f});
  quad(face, look.colour, false);
  if (!text.empty()) caption(fill(scene, face, "Text"), text, look.font_size, kWhite, true);
  auto& widget = object.add_component<engine::Button>();
  widget.on_click().add(std::move(action));
  return widget;
}

engine::InputField& entry(engine::Scene& scene, engine::GameObject& parent, std::string name,
                          glm::vec2 anchor, glm::vec2 offset, glm::vec2 size, const std::string& hint,
                          glm::vec4 colour) {
  engine::GameObject& box = node(scene, parent, std::move(name), anchor, offset, size);
  quad(box, kWhite);
  auto& field = box.add_component<engine::InputField>();
  field.set_character_limit(32);
  engine::Text& hint_text =
      caption(fill(scene, box, "Placeholder", {20.0f, 0.0f, 20.0f, 0.0f}), hint, 34.0f, kFieldHint);
  hint_text.set_alignment(engine::TextAlign::MiddleLeft);
  engine::Text& typed = caption(fill(scene, box, "Text", {20.0f, 0.0f, 20.0f, 0.0f}), "", 38.0f, colour);
  typed.set_alignment(engine::TextAlign::MiddleLeft);
  field.set_text_component(&typed);
  field.set_placeholder(&hint_text);
  return field;
}

float text_height(const engine::Text& text, float width) {
  const engine::TextLayout laid_out =
      engine::layout_text(text.runs(), width, text.line_spacing(), engine::interface_font_metrics());
  return std::ceil(laid_out.size.y);
}

float fit_below(engine::Text& text, float top) {
  auto& layout = *text.game_object().get_component<engine::RectLayout>();
  const float width = layout.size().x;
  const float height = text_height(text, width);
  layout.set_size_delta({width, height});
  layout.set_anchored_position({0.0f, -top - height * 0.5f});
  return top + height;
}

}  // namespace widget_kit
