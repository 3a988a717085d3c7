/*
 * Sums fixed advances over the decoded characters: two ASCII letters at size 32 measure 1.1 * 32 =
 * 35.2 pixels.
 */
#include "engine/render/estimated_font_metrics.h"

#include "engine/ui/utf8.h"

namespace engine {

float EstimatedFontMetrics::width(std::string_view text, const TextStyle& style) const {
  float ems = 0.0f;
  std::size_t at = 0;
  char32_t c = 0;
  while (utf8_next(text, at, c)) ems += c < 0x80 ? kNarrowAdvance : kWideAdvance;
  return ems * style.size;
}

}  // namespace engine
