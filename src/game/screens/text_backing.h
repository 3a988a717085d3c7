#pragma once
// A plate behind a text that a manager moves and recolours at run time: it follows the text's rect
// and turns dark behind light text and light behind dark text, so that the text stays readable
// (contrast of at least 4.5:1) whatever colour its markup gives it.

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/scene/life.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class TextBacking : public engine::Component {
 public:
  /// The text to stand behind, a sibling drawn after this plate.
  engine::Ref<engine::Text> text;
  glm::vec4 dark{0.29f, 0.04f, 0.03f, 1.0f};
  glm::vec4 light{1.0f, 0.95f, 0.88f, 1.0f};
  /// Layout units the plate reaches beyond the text's rect on each side.
  glm::vec2 margin{24.0f, 8.0f};

  /// The plate colour behind text of `colour`: dark behind light text, light behind dark text.
  [[nodiscard]] glm::vec4 plateFor(glm::vec3 colour) const;

 protected:
  void update() override;
};

/// Relative luminance of an sRGB colour (0 black .. 1 white).
[[nodiscard]] float relativeLuminance(glm::vec3 colour);
/// Contrast ratio of two colours (1 .. 21).
[[nodiscard]] float contrastRatio(glm::vec3 a, glm::vec3 b);
