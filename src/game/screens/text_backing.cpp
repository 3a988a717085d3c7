/*
 * Fits a plate to its text on each update: it hides the plate when there is nothing to read, then
 * picks the colour with the higher contrast and copies the text's size and position.
 */
#include "game/screens/text_backing.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_layout.h"

namespace {

// Undoes the sRGB curve, as luminance weights apply to linear light: 0.5 becomes about 0.21.
float linear(float channel) {
  return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

}  // namespace

float relativeLuminance(glm::vec3 colour) {
  return 0.2126f * linear(colour.r) + 0.7152f * linear(colour.g) + 0.0722f * linear(colour.b);
}

float contrastRatio(glm::vec3 a, glm::vec3 b) {
  const float la = relativeLuminance(a);
  const float lb = relativeLuminance(b);
  // The 0.05 terms keep the divisor above zero; black against white gives 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

glm::vec4 TextBacking::plateFor(glm::vec3 colour) const {
  // White text scores about 15.7 on the default dark and 1.1 on the default light, so dark wins; a
  // tie also goes to dark.
  return contrastRatio(colour, glm::vec3(dark)) >= contrastRatio(colour, glm::vec3(light)) ? dark : light;
}

void TextBacking::update() {
  engine::Text* shown = text.get();
  engine::Image* plate = game_object().get_component<engine::Image>();
  if (!plate) return;
  const bool visible = shown && shown->game_object().active_self() && !shown->text().empty();
  // Only the image is switched off, so this component keeps updating and can show the plate again.
  plate->set_enabled(visible);
  if (!visible) return;
  // The first run's colour is the text's main colour (markup colours whole lines here).
  const std::vector<engine::TextRun>& runs = shown->runs();
  plate->set_color(plateFor(runs.empty() ? glm::vec3(shown->color()) : glm::vec3(runs.front().style.color)));
  auto* mine = game_object().get_component<engine::RectLayout>();
  auto* theirs = shown->game_object().get_component<engine::RectLayout>();
  if (!mine || !theirs) return;
  // The margin counts on both sides: a 200 by 40 text gets a 248 by 56 plate by default.
  mine->set_size_delta(theirs->size() + 2.0f * margin);
  transform().set_local_position(shown->transform().local_position());
}
