/*
 * Appends triangles for world-space ribbons and flat quads. append_strip drops points that nearly
 * coincide with the last one kept, offsets the rest sideways by half their width, and joins
 * neighbours with two triangles; append_quad takes its axes ready made.
 */
#include "engine/render/world_geometry.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kSamePoint = 1e-5f;

// A unit vector across the strip at a point going along `along`, lying as flat to the eye as it can.
glm::vec3 across(glm::vec3 along, glm::vec3 to_eye) {
  glm::vec3 side = glm::cross(along, to_eye);
  // Seen end-on, the strip gives a cross product near zero that cannot be normalized, so the y
  // axis stands in, then x for a vertical strip.
  if (glm::dot(side, side) < 1e-12f) side = glm::cross(along, glm::vec3(0.0f, 1.0f, 0.0f));
  if (glm::dot(side, side) < 1e-12f) side = glm::cross(along, glm::vec3(1.0f, 0.0f, 0.0f));
  return glm::normalize(side);
}

}  // namespace

void append_strip(std::vector<WorldVertex>& out, std::span<const StripPoint> points, glm::vec3 eye) {
  std::vector<StripPoint> kept;
  kept.reserve(points.size());
  for (const StripPoint& p : points)
    if (kept.empty() || glm::distance(kept.back().position, p.position) > kSamePoint) kept.push_back(p);
  // A single point has no direction, and the division for u below would be by zero.
  if (kept.size() < 2) return;

  std::vector<WorldVertex> left;
  std::vector<WorldVertex> right;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    // An inner point takes its direction from both neighbours, so the segments on either side
    // share its edge and no gap opens at a bend.
    const glm::vec3 before = kept[i > 0 ? i - 1 : i].position;
    const glm::vec3 after = kept[i + 1 < kept.size() ? i + 1 : i].position;
    const glm::vec3 side =
        across(glm::normalize(after - before), eye - kept[i].position) * (kept[i].width * 0.5f);
    // u goes by index, not length: of 5 points the second sits at 0.25.
    const float u = static_cast<float>(i) / static_cast<float>(kept.size() - 1);
    left.push_back({kept[i].position - side, {u, 1.0f}, kept[i].color});
    right.push_back({kept[i].position + side, {u, 0.0f}, kept[i].color});
  }
  for (std::size_t i = 0; i + 1 < kept.size(); ++i)
    out.insert(out.end(), {left[i], left[i + 1], right[i + 1], left[i], right[i + 1], right[i]});
}

void append_quad(std::vector<WorldVertex>& out, glm::vec3 centre, glm::vec3 half_right, glm::vec3 half_up,
                 glm::vec4 color) {
  const WorldVertex bl{centre - half_right - half_up, {0, 1}, color};
  const WorldVertex br{centre + half_right - half_up, {1, 1}, color};
  const WorldVertex tr{centre + half_right + half_up, {1, 0}, color};
  const WorldVertex tl{centre - half_right + half_up, {0, 0}, color};
  out.insert(out.end(), {bl, br, tr, bl, tr, tl});
}

}  // namespace engine
