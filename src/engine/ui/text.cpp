/*
 * Turns a string and its style into runs, then places them and an optional caret in the widget's
 * rect. The parse is cached in layout units with opaque colours; draw copies it and applies the
 * frame's scale and opacity to the copy, so neither a fade nor a change of scale causes a new
 * parse.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log/log.h"
#include "engine/ui/rich_text.h"

namespace engine {
namespace {

constexpr float kLineHeight = 1.2f;

// Both helpers rely on TextAlign listing its values row by row, three columns to a row: value 5 is
// column 2 of row 1.
[[nodiscard]] int column_of(TextAlign align) noexcept { return static_cast<int>(align) % 3; }
[[nodiscard]] int row_of(TextAlign align) noexcept { return static_cast<int>(align) / 3; }

// The runs after the last line break: the line the caret ends.
[[nodiscard]] std::vector<TextRun> last_line(const std::vector<TextRun>& runs) {
  std::vector<TextRun> tail;
  for (auto it = runs.rbegin(); it != runs.rend(); ++it) {
    const TextRun& run = *it;
    const std::size_t line_break = run.text.rfind('\n');
    if (line_break == std::string::npos) {
      tail.insert(tail.begin(), run);
      continue;
    }
    // Walking backwards, this is the first run with a break, so only its end belongs to the last
    // line: "a\nb" gives "b".
    tail.insert(tail.begin(), {run.text.substr(line_break + 1), run.style});
    break;
  }
  return tail;
}

}  // namespace

void Text::set_font_size(float size) {
  // The negated test also catches NaN, which fails both comparisons; clamping could not repair it,
  // so it becomes 32.
  if (!(size >= 1.0f && size <= kMaxFontSize)) {
    Log::warning("font size " + std::to_string(size) + " is out of range 1.." + std::to_string(kMaxFontSize));
    size = std::isnan(size) ? 32.0f : std::clamp(size, 1.0f, kMaxFontSize);
  }
  font_size_ = size;
}

void Text::set_rich_text(bool on) noexcept {
  rich_text_ = on;
  // runs() compares only text and style, so a flipped markup switch would go unnoticed without
  // this.
  parsed_ = false;
}

const std::vector<TextRun>& Text::runs() const {
  const TextStyle base{font_size_, glm::vec4(glm::vec3(color()), 1.0f), bold_};
  if (parsed_ && text_ == parsed_text_ && same_style(base, parsed_base_)) return runs_;
  if (rich_text_)
    runs_ = parse_rich_text(text_, base);
  else
    runs_ = text_.empty() ? std::vector<TextRun>{} : std::vector<TextRun>{{text_, base}};
  parsed_text_ = text_;
  parsed_base_ = base;
  parsed_ = true;
  return runs_;
}

void Text::draw(DrawList2D& out, const DrawContext& context) const {
  const float alpha = color().a * context.alpha;
  if (alpha <= 0.0f) return;
  Text2D text;
  text.rect = context.rect;
  text.align = alignment_;
  text.wrap = wrap_;
  text.line_spacing = line_spacing_;
  text.runs = runs();
  text.outline = {outline_.color * glm::vec4(1.0f, 1.0f, 1.0f, alpha), outline_.width * context.scale};
  // These are draw's own copies; scaling the cached runs instead would compound from frame to
  // frame.
  for (TextRun& run : text.runs) {
    run.style.size *= context.scale;
    run.style.color.a *= alpha;
  }
  // Must come before the move below, which gives the runs away.
  if (caret_visible_) draw_caret(out, context, text.runs);
  if (!text.runs.empty()) out.add(std::move(text));
}

void Text::draw_caret(DrawList2D& out, const DrawContext& context, const std::vector<TextRun>& runs) const {
  if (!context.measurer) return;
  const Rect2D& rect = context.rect;
  const float max_width = wrap_ ? rect.size().x : 0.0f;
  const float size = (runs.empty() ? font_size_ * context.scale : runs.back().style.size);
  // At least one line high, so an empty text still gets a caret of full height.
  const glm::vec2 block =
      glm::max(context.measurer->measure(runs, max_width), glm::vec2(0.0f, size * kLineHeight));
  const float line_width = std::min(context.measurer->measure(last_line(runs), 0.0f).x, rect.size().x);
  const float x = column_of(alignment_) == 0   ? rect.min.x + line_width
                  : column_of(alignment_) == 1 ? (rect.min.x + rect.max.x + line_width) * 0.5f
                                               : rect.max.x;
  // Y grows upwards. A block 24 high, centred in a rect from 0 to 100, has its top at 62 and its
  // bottom at 38, where the caret stands.
  const float top = row_of(alignment_) == 0   ? rect.max.y
                    : row_of(alignment_) == 1 ? (rect.min.y + rect.max.y + block.y) * 0.5f
                                              : rect.min.y + block.y;
  const float bottom = top - block.y;
  Quad2D caret;
  caret.rect = {{x, bottom}, {x + std::max(2.0f, size * 0.08f), bottom + size * kLineHeight}};
  caret.color =
      runs.empty() ? glm::vec4(glm::vec3(color()), color().a * context.alpha) : runs.back().style.color;
  out.add(std::move(caret));
}

}  // namespace engine
