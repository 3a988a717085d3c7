/*
 * Builds a quad's triangle list in stages: quad_triangles clamps the fill amount, picks one
 * builder by amount, method and border, then rotates the result. The builders append to the same
 * vector in unrotated rect coordinates, mostly through add_rect. Rotation moves positions only, so
 * the uvs stay fixed to the picture.
 */
#include "engine/render/quad_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

void add_rect(std::vector<Vertex2D>& out, glm::vec2 min, glm::vec2 max, glm::vec2 uv_min, glm::vec2 uv_max) {
  // Drops empty or inverted rects, so a zero border adds no triangles for its slices.
  if (max.x <= min.x || max.y <= min.y) return;
  // uv_min belongs to the bottom-left corner; v runs down the picture, so it usually exceeds uv_max.y.
  const Vertex2D bl{min, uv_min};
  const Vertex2D br{{max.x, min.y}, {uv_max.x, uv_min.y}};
  const Vertex2D tr{max, uv_max};
  const Vertex2D tl{{min.x, max.y}, {uv_min.x, uv_max.y}};
  out.insert(out.end(), {bl, br, tr, bl, tr, tl});
}

void add_plain(std::vector<Vertex2D>& out, const Rect2D& r) { add_rect(out, r.min, r.max, {0, 1}, {1, 0}); }

void add_linear_fill(std::vector<Vertex2D>& out, const Quad2D& q, float amount) {
  const Rect2D& r = q.rect;
  const glm::vec2 size = r.size();
  if (q.fill_method == FillMethod::Horizontal) {
    // Origin 1 anchors the fill at the right edge, other values at the left. The uvs are cut by
    // the same share, so the picture is uncovered, not squeezed: a rect 200 wide at 0.25 from the
    // left covers 50 pixels and u 0 to 0.25.
    if (q.fill_origin == 1) {
      add_rect(out, {r.max.x - size.x * amount, r.min.y}, r.max, {1 - amount, 1}, {1, 0});
    } else {
      add_rect(out, r.min, {r.min.x + size.x * amount, r.max.y}, {0, 1}, {amount, 0});
    }
    return;
  }
  // Origin 1 hangs the fill from the top: at 0.25, v runs from 0.25 at the lower edge to 0 at the
  // top.
  if (q.fill_origin == 1) {
    add_rect(out, {r.min.x, r.max.y - size.y * amount}, r.max, {0, amount}, {1, 0});
  } else {
    add_rect(out, r.min, {r.max.x, r.min.y + size.y * amount}, {0, 1}, {1, 1 - amount});
  }
}

// The point where a ray from the centre of the square [-1, 1]^2 at `angle` leaves it.
glm::vec2 square_edge(float angle) {
  const glm::vec2 d(std::cos(angle), std::sin(angle));
  // Dividing by the larger component puts that one at 1 or -1, so 45 degrees gives (1, 1).
  return d / std::max(std::abs(d.x), std::abs(d.y));
}

// The sweep runs in the picture's unit square, so 1/8 of a turn always reaches a corner.
void add_radial_fill(std::vector<Vertex2D>& out, const Quad2D& q, float amount) {
  constexpr std::array<float, 4> kStartDegrees{-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
  const float start = glm::radians(kStartDegrees[static_cast<std::size_t>(std::clamp(q.fill_origin, 0, 3))]);
  const float end = start - amount * glm::two_pi<float>();
  std::vector<glm::vec2> rim{square_edge(start)};
  // Corners lie at 45 + 90k degrees; walk them clockwise (downwards in angle) until the end.
  float corner = glm::radians(45.0f) +
                 glm::half_pi<float>() * std::floor((start - glm::radians(45.0f)) / glm::half_pi<float>());
  if (corner >= start) corner -= glm::half_pi<float>();
  // From the top (90 degrees) an amount of 0.5 ends at -90. Corners 45 and -45 lie between, so the
  // rim has four points and the fan three triangles. Without the corners the fan would cut across
  // them.
  for (; corner > end; corner -= glm::half_pi<float>()) rim.push_back(square_edge(corner));
  rim.push_back(square_edge(end));

  const glm::vec2 centre = (q.rect.min + q.rect.max) * 0.5f;
  const glm::vec2 half = q.rect.size() * 0.5f;
  const auto vertex = [&](glm::vec2 p) {
    return Vertex2D{centre + p * half, {0.5f + p.x * 0.5f, 0.5f - p.y * 0.5f}};
  };
  for (std::size_t i = 0; i + 1 < rim.size(); ++i)
    out.insert(out.end(), {vertex({0, 0}), vertex(rim[i]), vertex(rim[i + 1])});
}

void add_nine_slice(std::vector<Vertex2D>& out, const Rect2D& r, glm::vec4 border, glm::vec2 picture) {
  const glm::vec2 size = r.size();
  // Borders wider than the rect shrink in proportion, as their pictures would overlap otherwise.
  const float scale_x = border.x + border.z > size.x ? size.x / (border.x + border.z) : 1.0f;
  const float scale_y = border.y + border.w > size.y ? size.y / (border.y + border.w) : 1.0f;
  // The border holds left, bottom, right and top in x, y, z and w.
  const std::array<float, 4> xs{r.min.x, r.min.x + border.x * scale_x, r.max.x - border.z * scale_x, r.max.x};
  const std::array<float, 4> ys{r.min.y, r.min.y + border.y * scale_y, r.max.y - border.w * scale_y, r.max.y};
  // The uv cuts use the unscaled borders, so a shrunk border still shows its whole strip of the
  // picture.
  const std::array<float, 4> us{0.0f, border.x / picture.x, 1.0f - border.z / picture.x, 1.0f};
  const std::array<float, 4> vs{1.0f, 1.0f - border.y / picture.y, border.w / picture.y, 0.0f};
  for (std::size_t row = 0; row < 3; ++row)
    for (std::size_t column = 0; column < 3; ++column)
      add_rect(out, {xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}, {us[column], vs[row]},
               {us[column + 1], vs[row + 1]});
}

void rotate(std::vector<Vertex2D>& vertices, const Rect2D& r, float degrees) {
  if (degrees == 0.0f) return;
  const glm::vec2 centre = (r.min + r.max) * 0.5f;
  const float c = std::cos(glm::radians(degrees));
  const float s = std::sin(glm::radians(degrees));
  for (Vertex2D& v : vertices) {
    // Positive degrees turn counter-clockwise, as y runs up.
    const glm::vec2 p = v.position - centre;
    v.position = centre + glm::vec2(c * p.x - s * p.y, s * p.x + c * p.y);
  }
}

bool has_border(glm::vec4 border) { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }

}  // namespace

std::vector<Vertex2D> quad_triangles(const Quad2D& quad, std::optional<glm::ivec2> picture_size) {
  std::vector<Vertex2D> out;
  // std::clamp would pass a NaN through and the comparisons below would all fail, so it counts as
  // an empty fill.
  const float amount = std::isnan(quad.fill_amount) ? 0.0f : std::clamp(quad.fill_amount, 0.0f, 1.0f);
  if (amount <= 0.0f) return out;
  if (amount < 1.0f && quad.fill_method == FillMethod::Radial360) {
    add_radial_fill(out, quad, amount);
  } else if (amount < 1.0f) {
    add_linear_fill(out, quad, amount);
  } else if (picture_size && picture_size->x > 0 && picture_size->y > 0 && has_border(quad.slice_border)) {
    // Negative borders become 0 here, as they would push the cuts outside the rect.
    add_nine_slice(out, quad.rect, glm::max(quad.slice_border, glm::vec4(0.0f)), glm::vec2(*picture_size));
  } else {
    add_plain(out, quad.rect);
  }
  rotate(out, quad.rect, quad.rotation_degrees);
  return out;
}

}  // namespace engine
