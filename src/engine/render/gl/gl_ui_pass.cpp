/*
 * Draws a 2D list over the current target in list order, without depth testing, so later items
 * cover earlier ones. Quads and text pieces both become coloured, textured triangles in a UiBatch,
 * which sends them to the device's stream when the texture changes and once more at the end. Text
 * is first laid out into placed pictures, then batched as outlines followed by glyphs. The batch
 * keeps only texture ids, so the textures must live until the flush that draws them.
 */
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/render/gl/gl_device.h"
#include "engine/render/gl/gl_passes.h"
#include "engine/render/quad_geometry.h"

namespace engine {
namespace {

// Gathers consecutive items that share a texture into one draw.
class UiBatch {
 public:
  explicit UiBatch(GlDevice& device) : device_(device) {}

  void add(GLuint texture, const std::vector<Vertex2D>& triangles, glm::vec4 color) {
    // What is pending belongs to the old texture and must be drawn before texture_ changes. Only
    // neighbours are merged, which keeps the painting order: textures A, A, B, A take three draws.
    if (texture != texture_) flush();
    texture_ = texture;
    // The colour travels with each vertex, so a change of colour alone does not split the batch.
    for (const Vertex2D& v : triangles) vertices_.push_back({glm::vec3(v.position, 0.0f), v.uv, color});
  }

  void flush() {
    // The first add() also comes through here, with nothing gathered yet.
    if (vertices_.empty()) return;
    glBindTexture(GL_TEXTURE_2D, texture_);
    device_.stream.draw(vertices_);
    vertices_.clear();
  }

 private:
  GlDevice& device_;
  GLuint texture_ = 0;
  std::vector<WorldVertex> vertices_;
};

// A quad without a picture, or whose picture failed to load, samples the white texture and so
// still shows its colour. It then passes no picture size to the geometry.
void add_quad(GlDevice& device, UiBatch& batch, const Quad2D& quad) {
  const GlPicture* picture = quad.picture.empty() ? nullptr : device.textures.picture(quad.picture);
  const std::optional<glm::ivec2> size = picture ? std::optional(picture->size) : std::nullopt;
  const GlPicture& drawn = picture ? *picture : device.textures.white();
  batch.add(drawn.texture.id(), quad_triangles(quad, size), quad.color);
}

struct PlacedPiece {
  const GlPicture* picture;
  Rect2D rect;
  glm::vec4 color;
};

// Turns a text block into pictures at pixel positions, with y pointing up. The returned pointers
// are borrowed from device.text and must stay valid until the pieces are batched.
std::vector<PlacedPiece> place_pieces(GlDevice& device, const Text2D& text) {
  std::vector<PlacedPiece> placed;
  const float max_width = text.wrap ? text.rect.size().x : 0.0f;
  const TextLayout layout = layout_text(text.runs, max_width, text.line_spacing, device.text);
  const glm::vec2 origin = block_origin(text.rect, layout.size, text.align);
  for (const TextLine& line : layout.lines) {
    const float left = line_left(text.rect, line.width, text.align);
    // Line tops are measured downwards from the block's origin. With origin.y 100, top 20 and
    // ascent 16 the baseline is at 64; a piece of ascent 12 then has its top at 76, and a picture
    // 15 high reaches down to 61. Pieces of different sizes thus share one baseline.
    const float baseline = origin.y - line.top - line.ascent;
    for (const TextPiece& piece : line.pieces) {
      const GlPicture* picture = device.text.piece(piece.text, piece.style);
      if (!picture) continue;
      // Whole pixels keep the glyphs as sharp as SDL_ttf drew them.
      const glm::vec2 top_left(std::round(left + piece.x),
                               std::round(baseline + device.text.ascent(piece.style)));
      const Rect2D rect{top_left - glm::vec2(0.0f, static_cast<float>(picture->size.y)),
                        top_left + glm::vec2(static_cast<float>(picture->size.x), 0.0f)};
      placed.push_back({picture, rect, piece.style.color});
    }
  }
  return placed;
}

void add_piece(UiBatch& batch, const GlPicture& picture, const Rect2D& rect, glm::vec4 color) {
  Quad2D quad;
  quad.rect = rect;
  batch.add(picture.texture.id(), quad_triangles(quad, std::nullopt), color);
}

// The glyphs in the outline's colour shifted round a circle of its width: their union is a band
// round the glyphs. Twelve shifts leave no gap for strokes wider than half the width.
constexpr int kOutlineShifts = 12;

void add_outline(UiBatch& batch, const std::vector<PlacedPiece>& pieces, const TextOutline& outline) {
  // The negated test also turns away a NaN width.
  if (!(outline.width > 0.0f) || outline.color.a <= 0.0f) return;
  for (const PlacedPiece& piece : pieces)
    for (int i = 0; i < kOutlineShifts; ++i) {
      const float angle = 6.2831853f * static_cast<float>(i) / kOutlineShifts;
      // Whole-pixel shifts keep the outline as sharp as the glyphs. For width 2, shift 1 is at 30
      // degrees: (1.73, 1) rounds to (2, 1).
      const glm::vec2 shift = glm::round(outline.width * glm::vec2(std::cos(angle), std::sin(angle)));
      add_piece(batch, *piece.picture, {piece.rect.min + shift, piece.rect.max + shift}, outline.color);
    }
}

// Every outline first: a band never covers a neighbouring piece's glyphs.
void add_text(GlDevice& device, UiBatch& batch, const Text2D& text) {
  if (!device.text.available()) return;
  const std::vector<PlacedPiece> pieces = place_pieces(device, text);
  add_outline(batch, pieces, text.outline);
  for (const PlacedPiece& piece : pieces) add_piece(batch, *piece.picture, piece.rect, piece.color);
}

}  // namespace

void draw_ui_pass(GlDevice& device, const DrawList2D& list) {
  const glm::vec2 size(device.target.size());
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that the target's coverage adds up properly. A half-transparent
  // item over an opaque pixel leaves alpha 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would leave 0.25
  // + 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  device.flat.use();
  // One unit is one pixel, with (0, 0) at the bottom left. The batch's z of 0 lies inside the
  // -1..1 range.
  device.flat.set("u_matrix", glm::ortho(0.0f, size.x, 0.0f, size.y, -1.0f, 1.0f));
  device.flat.set("u_texture", 0);
  device.flat.set("u_round", 0);
  UiBatch batch(device);
  for (const DrawItem2D& item : list.items) {
    if (const auto* quad = std::get_if<Quad2D>(&item)) {
      add_quad(device, batch, *quad);
    } else {
      add_text(device, batch, std::get<Text2D>(item));
    }
  }
  // The last run of items has no texture change after it to trigger its draw.
  batch.flush();
}

}  // namespace engine
