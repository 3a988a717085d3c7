#include "game/screens/text_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/render/text_layout.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/text.h"
#include "game/screens/text_manager.h"

namespace {

// The number fills half the label's height, smaller when it is long: measured with the font the
// interface is drawn with, so that "1024" stays inside its ball.
constexpr float kFontShareOfHeight = 0.5f;
constexpr float kFontShareOfWidth = 0.8f;
constexpr float kProbeSize = 100.0f;
// Below this change in layout units the label keeps its size (and its drawn glyphs).
constexpr float kResizeStep = 1.0f;

float fontSizeFor(glm::vec2 size, const engine::Text& text) {
  const float probed =
      engine::interface_font_metrics().width(text.text(), engine::TextStyle{kProbeSize, {}, text.bold()});
  const float byHeight = size.y * kFontShareOfHeight;
  const float byWidth = probed > 0.0f ? size.x * kFontShareOfWidth * kProbeSize / probed : byHeight;
  return std::max(1.0f, std::floor(std::min(byHeight, byWidth)));
}

// `screen` (pixels) as a point of the placed rect's own layout units, origin at its pivot.
// Canvases lay out in screen pixels, so no camera enters the conversion.
glm::vec2 localPoint(const engine::Transform& placed, glm::vec2 screen) {
  return glm::vec2(placed.inverse_transform_point(glm::vec3(screen, 0.0f)));
}

}  // namespace

LabelView::LabelView(const engine::Camera& camera, engine::Transform& parent)
    : projection(camera.screen_projection()), cameraRight(camera.transform().right()), parent(parent) {
  engine::place_layout(parent.game_object());
}

void TextController::follow(const LabelView& view) {
  const engine::GameObject* ball = obj.get();
  if (!ball) return;
  const glm::vec3 centre = ball->transform().position();
  pos = view.projection.pixels(centre);
  findParts();
  engine::RectLayout* layout = layout_;
  if (!layout) return;
  const glm::vec2 local = localPoint(view.parent, pos);
  layout->set_anchored_position(local);
  // The unit sphere's radius across the view, seen from the camera.
  const float radius = ball->transform().local_scale().x * 0.5f;
  const glm::vec2 edge = view.projection.pixels(centre + view.cameraRight * radius);
  const float diameter = 2.0f * glm::distance(localPoint(view.parent, edge), local);
  const engine::Text* text = text_;
  const std::string& shown = text ? text->text() : fittedText_;
  if (std::abs(layout->size().x - diameter) < kResizeStep && shown == fittedText_) return;
  fit_label(game_object(), glm::vec2(diameter));
  fittedText_ = shown;
}

void TextController::findParts() {
  if (!scene().structure_changed_since(partsVersion_)) return;
  layout_ = game_object().get_component<engine::RectLayout>();
  text_ = game_object().get_component<engine::Text>();
}

void fit_label(engine::GameObject& label, glm::vec2 size) {
  if (auto* layout = label.get_component<engine::RectLayout>()) layout->set_size_delta(size);
  if (auto* text = label.get_component<engine::Text>()) text->set_font_size(fontSizeFor(size, *text));
}

void TextController::start() {
  if (TextManager* labels = TextManager::Instance.get()) obj = labels->ballOf(game_object());
  uiCamera = engine::Camera::find(scene(), "UICamera");
}
