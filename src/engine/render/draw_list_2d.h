#pragma once
// What the interface asks the renderer to draw on top of the 3D scene: coloured or pictured quads
// (plain, nine-sliced or partly filled) and rich text runs, in screen pixels with the origin at the
// bottom left, in drawing order (later items on top).

#include <glm/glm.hpp>
#include <string>
#include <variant>
#include <vector>

namespace engine {

/// An axis-aligned screen rectangle: min is the bottom-left corner.
struct Rect2D {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  [[nodiscard]] glm::vec2 size() const noexcept { return max - min; }
  [[nodiscard]] bool contains(glm::vec2 p) const noexcept {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

struct Quad2D {
  Rect2D rect;
  glm::vec4 color{1.0f};
  std::string picture;                 // resource path of a picture; empty draws plain colour
  glm::vec4 slice_border{0.0f};        // nine-slice borders in picture pixels: left, bottom, right, top
  float fill_amount = 1.0f;            // 0..1 of the quad drawn, by fill_method from fill_origin
  FillMethod fill_method = FillMethod::Horizontal;
  int fill_origin = 0;                 // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial: 0 bottom, 1 right, 2 top, 3 left
  float rotation_degrees = 0.0f;       // about the rect's centre, counter-clockwise
};

struct TextStyle {
  float size = 32.0f;                  // pixel height of the font
  glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
  bool bold = false;
};

/// A piece of text in one style; a line break is a '\n' inside a run.
struct TextRun {
  std::string text;                    // UTF-8
  TextStyle style;
};

enum class TextAlign {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

/// A band of one colour drawn round every glyph, so that a text reads on any background.
struct TextOutline {
  glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
  float width = 0.0f;                  // pixels; 0 draws none
};

struct Text2D {
  Rect2D rect;
  std::vector<TextRun> runs;
  TextAlign align = TextAlign::MiddleCenter;
  bool wrap = true;                    // break lines at the rect's width
  float line_spacing = 1.0f;
  TextOutline outline;
};

using DrawItem2D = std::variant<Quad2D, Text2D>;

/// One frame's interface drawing, back to front.
struct DrawList2D {
  std::vector<DrawItem2D> items;
  void add(Quad2D quad) { items.emplace_back(std::move(quad)); }
  void add(Text2D text) { items.emplace_back(std::move(text)); }
  void clear() noexcept { items.clear(); }
};

}  // namespace engine
