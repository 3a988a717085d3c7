/*
 * Works out the box a ball may lie in by shrinking an unbounded area until walls close it.
 * table_area_of turns each box collider into world bounds with world_box, takes the floor from
 * surface_height, then runs close_along once for x and once for z. A side no wall has reached is
 * still infinite at the end, and that is how an open table is recognised.
 */
#include "game/play/table_area.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/physics/collider.h"

namespace {

constexpr float kUnbounded = std::numeric_limits<float>::infinity();

// Starts inside out, with min above max, so the first corner sets both ends.
struct Box {
  glm::vec3 min{kUnbounded};
  glm::vec3 max{-kUnbounded};
};

// All eight corners are transformed, since a rotated collider can have its extremes at any of
// them. The result is axis-aligned, so a wall standing at an angle counts as wider than it is.
Box world_box(const engine::BoxCollider& collider) {
  const engine::Transform& transform = collider.transform();
  const glm::vec3 half = collider.size() * 0.5f;
  Box box;
  for (const float x : {-half.x, half.x})
    for (const float y : {-half.y, half.y})
      for (const float z : {-half.z, half.z}) {
        const glm::vec3 corner = transform.transform_point(collider.centre() + glm::vec3(x, y, z));
        box.min = glm::min(box.min, corner);
        box.max = glm::max(box.max, corner);
      }
  return box;
}

float surface_height(const engine::GameObject& table) {
  const engine::Transform& transform = table.transform();
  const auto* plane = table.get_component<engine::PlaneCollider>();
  if (!plane) return transform.position().y;
  return (transform.position() + transform.transform_direction(plane->normal() * plane->offset())).y;
}

// Narrows `area` along `axis` (0 = x, 2 = z) by every wall beside `centre` whose span across the
// other horizontal axis covers the centre; the walls' tops cap the height.
void close_along(int axis, const std::vector<Box>& walls, glm::vec3 centre, TableArea& area) {
  // Maps 0 to 2 and 2 to 0, the other horizontal axis.
  const int across = 2 - axis;
  for (const Box& wall : walls) {
    if (wall.min[across] > centre[across] || wall.max[across] < centre[across]) continue;
    // The nearest inner face wins: with the centre at 0, walls spanning 4 to 5 and 6 to 7 leave
    // the maximum at 4.
    if (wall.min[axis] > centre[axis]) {
      area.max[axis] = std::min(area.max[axis], wall.min[axis]);
    } else if (wall.max[axis] < centre[axis]) {
      area.min[axis] = std::max(area.min[axis], wall.max[axis]);
    } else {
      // A box that straddles the centre on this axis, such as a floor slab, is no side wall and
      // must not cap the height either.
      continue;
    }
    area.max.y = std::min(area.max.y, wall.max.y);
  }
}

}  // namespace

bool TableArea::contains(glm::vec3 point) const noexcept {
  return glm::all(glm::greaterThanEqual(point, min)) && glm::all(glm::lessThanEqual(point, max));
}

std::optional<TableArea> table_area_of(const engine::GameObject& table) {
  std::vector<Box> walls;
  for (const engine::BoxCollider* collider : table.get_components_in_children<engine::BoxCollider>())
    walls.push_back(world_box(*collider));
  const glm::vec3 centre = table.transform().position();
  TableArea area{glm::vec3(-kUnbounded), glm::vec3(kUnbounded)};
  area.min.y = surface_height(table);
  close_along(0, walls, centre, area);
  close_along(2, walls, centre, area);
  // The floor is not in this list because surface_height sets it without any wall.
  const std::array<float, 5> sides{area.min.x, area.max.x, area.min.z, area.max.z, area.max.y};
  if (std::any_of(sides.begin(), sides.end(), [](float side) { return std::isinf(side); })) return std::nullopt;
  return area;
}
