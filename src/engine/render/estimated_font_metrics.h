#pragma once
// Font metrics without a font: 0.55 em per ASCII character, 1 em per other (wide) character and a
// line height of 1.2 em. Headless runs lay out with it, as does the GL renderer when no font is found.

#include "engine/render/text_layout.h"

namespace engine {

class EstimatedFontMetrics final : public FontMetrics {
 public:
  static constexpr float kNarrowAdvance = 0.55f;
  static constexpr float kWideAdvance = 1.0f;
  static constexpr float kLineHeight = 1.2f;
  static constexpr float kAscent = 0.95f;

  [[nodiscard]] float width(std::string_view text, const TextStyle& style) const override;
  [[nodiscard]] float line_height(const TextStyle& style) const override { return kLineHeight * style.size; }
  [[nodiscard]] float ascent(const TextStyle& style) const override { return kAscent * style.size; }
};

}  // namespace engine
