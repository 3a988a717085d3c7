#pragma once
// A polyline through world points, drawn as a flat strip of constant width that faces the camera.

#include <cstddef>
#include <glm/glm.hpp>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

class LineRenderer : public Component {
 public:
  [[nodiscard]] const std::vector<glm::vec3>& positions() const noexcept { return positions_; }
  void set_positions(std::vector<glm::vec3> positions) { positions_ = std::move(positions); }
  [[nodiscard]] std::size_t position_count() const noexcept { return positions_.size(); }
  /// Grows (with points at the origin) or shrinks the polyline to `count` points.
  void set_position_count(std::size_t count) { positions_.resize(count, glm::vec3(0.0f)); }
  /// Moves point `index`; an index past the end is logged and ignored.
  void set_position(std::size_t index, glm::vec3 position);
  [[nodiscard]] glm::vec3 position(std::size_t index) const;

  /// Strip width in world units (usually 0.05).
  [[nodiscard]] float width() const noexcept { return width_; }
  void set_width(float width) noexcept { width_ = width < 0.0f ? 0.0f : width; }
  [[nodiscard]] glm::vec4 color() const noexcept { return color_; }
  void set_color(glm::vec4 color) noexcept { color_ = color; }

 private:
  std::vector<glm::vec3> positions_;
  float width_ = 0.05f;
  glm::vec4 color_{1.0f};
};

}  // namespace engine
