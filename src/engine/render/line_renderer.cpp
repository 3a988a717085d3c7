/*
 * Reads and writes single points of a polyline, logging an index past its end instead of touching
 * memory there.
 */
#include "engine/render/line_renderer.h"

#include <fmt/format.h>

#include "engine/log/log.h"
#include "engine/scene/game_object.h"

namespace engine {

void LineRenderer::set_position(std::size_t index, glm::vec3 position) {
  if (index >= positions_.size()) {
    Log::error(fmt::format("LineRenderer on '{}': point {} is past the {} points of the line",
                           game_object().name(), index, positions_.size()));
    return;
  }
  positions_[index] = position;
}

glm::vec3 LineRenderer::position(std::size_t index) const {
  if (index >= positions_.size()) {
    Log::error(fmt::format("LineRenderer on '{}': point {} is past the {} points of the line",
                           game_object().name(), index, positions_.size()));
    // A caller cannot tell this fallback from a real point at the origin; position_count() gives
    // the valid range.
    return glm::vec3(0.0f);
  }
  return positions_[index];
}

}  // namespace engine
