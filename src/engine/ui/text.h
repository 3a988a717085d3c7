#pragma once
// A text widget: UTF-8 text with rich-text markup (size, colour, bold), a font size, colour,
// alignment and wrapping inside its rect. Glyphs the font lacks are the renderer's business.

#include <string>
#include <utility>
#include <vector>

#include "engine/ui/graphic.h"

namespace engine {

class Text : public Graphic {
 public:
  Text() { set_color({0.0f, 0.0f, 0.0f, 1.0f}); }

  [[nodiscard]] const std::string& text() const noexcept { return text_; }
  void set_text(std::string text) { text_ = std::move(text); }
  /// Font size in layout units (1..kMaxFontSize, clamped with a logged warning). Usually 32.
  [[nodiscard]] float font_size() const noexcept { return font_size_; }
  void set_font_size(float size);
  [[nodiscard]] bool bold() const noexcept { return bold_; }
  void set_bold(bool bold) noexcept { bold_ = bold; }
  [[nodiscard]] TextAlign alignment() const noexcept { return alignment_; }
  void set_alignment(TextAlign align) noexcept { alignment_ = align; }
  /// Lines break at the rect's width (on by default).
  [[nodiscard]] bool wrap() const noexcept { return wrap_; }
  void set_wrap(bool wrap) noexcept { wrap_ = wrap; }
  [[nodiscard]] float line_spacing() const noexcept { return line_spacing_; }
  void set_line_spacing(float spacing) noexcept { line_spacing_ = spacing; }
  /// Markup is read as tags (on by default); off shows it as written.
  [[nodiscard]] bool rich_text() const noexcept { return rich_text_; }
  void set_rich_text(bool on) noexcept;
  /// A caret after the last character (input fields show it while focused).
  [[nodiscard]] bool caret_visible() const noexcept { return caret_visible_; }
  void set_caret_visible(bool on) noexcept { caret_visible_ = on; }
  /// The band round the glyphs, its width in layout units (0: none, the default). Its opacity is
  /// multiplied by the widget's, so a text fading out takes its outline with it.
  [[nodiscard]] const TextOutline& outline() const noexcept { return outline_; }
  void set_outline(glm::vec4 color, float width) noexcept { outline_ = {color, width > 0.0f ? width : 0.0f}; }

  /// The runs drawn for the current text, in layout units and with opaque colours: the widget's
  /// colour where no tag sets one, its opacity applied at drawing.
  [[nodiscard]] const std::vector<TextRun>& runs() const;

  void draw(DrawList2D& out, const DrawContext& context) const override;

 private:
  void draw_caret(DrawList2D& out, const DrawContext& context, const std::vector<TextRun>& runs) const;

  std::string text_;
  float font_size_ = 32.0f;
  bool bold_ = false;
  TextAlign alignment_ = TextAlign::UpperLeft;
  bool wrap_ = true;
  float line_spacing_ = 1.0f;
  bool rich_text_ = true;
  bool caret_visible_ = false;
  TextOutline outline_;
  // Parsed runs, rebuilt when the text, its base style or the markup switch changed.
  mutable std::vector<TextRun> runs_;
  mutable std::string parsed_text_;
  mutable TextStyle parsed_base_;
  mutable bool parsed_ = false;
};

}  // namespace engine
