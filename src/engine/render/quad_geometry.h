#pragma once
// The triangles of an interface quad as drawn: plain, nine-sliced (corners kept at picture size,
// edges and centre stretched) or partly filled (horizontal, vertical or radial, clockwise from the
// fill origin), turned about its centre. Pure geometry, shared by the GL renderer and its tests.

#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/render/draw_list_2d.h"

namespace engine {

struct Vertex2D {
  glm::vec2 position{0.0f};  // screen pixels, origin bottom-left
  glm::vec2 uv{0.0f};        // v = 0 is the top row of the picture
};

/// Three vertices per triangle. A fill below 1 wins over slicing; slicing needs the picture's size.
[[nodiscard]] std::vector<Vertex2D> quad_triangles(const Quad2D& quad,
                                                   std::optional<glm::ivec2> picture_size);

}  // namespace engine
