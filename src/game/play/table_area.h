#pragma once
// Where a ball may lie on the table, read from the table's own colliders: between the inner faces
// of the walls around the table's centre, from the playing surface up to the top of those walls.

#include <glm/glm.hpp>
#include <optional>

#include "engine/scene/game_object.h"

/// An axis-aligned box in world space.
struct TableArea {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};

  /// True when `point` lies in the box, faces included.
  [[nodiscard]] bool contains(glm::vec3 point) const noexcept;
};

/// The area enclosed by the active box colliders on `table` and below it; nullopt when they do not close
/// it on all four sides. The surface is the table's plane collider, else the table's own height.
[[nodiscard]] std::optional<TableArea> table_area_of(const engine::GameObject& table);
