#pragma once
// Rich-text layout shared by every renderer: breaks runs of styled UTF-8 text into lines (at spaces
// between words, around wide characters by the Chinese rules, inside a word only when it is wider
// than a line) and places the styled pieces of each line. The font facts come from the caller.

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/draw_list_2d.h"

namespace engine {

/// The facts of a font that the layout needs, for a given style.
class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  /// Advance width in pixels of `text` on one line.
  [[nodiscard]] virtual float width(std::string_view text, const TextStyle& style) const = 0;
  /// Distance between the tops of two lines at spacing 1.
  [[nodiscard]] virtual float line_height(const TextStyle& style) const = 0;
  /// Height above the baseline.
  [[nodiscard]] virtual float ascent(const TextStyle& style) const = 0;
};

/// Text of one style on one line.
struct TextPiece {
  std::string text;
  TextStyle style;
  float x = 0.0f;  // from the line's left edge
  float width = 0.0f;
};

struct TextLine {
  std::vector<TextPiece> pieces;
  float width = 0.0f;
  float height = 0.0f;  // tallest style on the line
  float ascent = 0.0f;  // the baseline is this far below the line's top
  float top = 0.0f;     // distance of the line's top below the top of the block
};

struct TextLayout {
  std::vector<TextLine> lines;
  glm::vec2 size{0.0f};  // widest line, and the lines' heights times the spacing
};

/// Lays out `runs` with lines broken at `max_width` (<= 0: only at line breaks).
[[nodiscard]] TextLayout layout_text(const std::vector<TextRun>& runs, float max_width, float line_spacing,
                                     const FontMetrics& metrics);

/// The font metrics that interface layout uses outside drawing (panels sized for their texts): those
/// of the open renderer's font while one lives, else the headless estimate. Main thread only.
[[nodiscard]] const FontMetrics& interface_font_metrics();
/// Renderers hand in their font's metrics on opening and take them back (nullptr) on closing.
void set_interface_font_metrics(const FontMetrics* metrics);

/// Where a laid-out block of `size` starts inside `rect` for `align`: its top-left corner (y up).
[[nodiscard]] glm::vec2 block_origin(const Rect2D& rect, glm::vec2 size, TextAlign align);
/// Left edge of a line of `line_width` inside `rect` for `align`.
[[nodiscard]] float line_left(const Rect2D& rect, float line_width, TextAlign align);

}  // namespace engine
