#pragma once
// Camera-facing geometry for the see-through world drawables: strips along polylines (lines and
// trails) and flat quads (sprites and particles). Pure geometry, shared by the GL renderer and its tests.

#include <glm/glm.hpp>
#include <span>
#include <vector>

namespace engine {

struct WorldVertex {
  glm::vec3 position{0.0f};
  glm::vec2 uv{0.0f};  // v = 0 is the top row of the picture
  glm::vec4 color{1.0f};
};

struct StripPoint {
  glm::vec3 position{0.0f};
  float width = 0.0f;
  glm::vec4 color{1.0f};
};

/// Triangles of a strip through `points`, each as wide as asked, turned to face `eye` as far as
/// its direction allows. Repeated points are skipped; fewer than two points add nothing.
void append_strip(std::vector<WorldVertex>& out, std::span<const StripPoint> points, glm::vec3 eye);

/// Two triangles of the quad centre +- half_right +- half_up, the picture upright along half_up.
void append_quad(std::vector<WorldVertex>& out, glm::vec3 centre, glm::vec3 half_right, glm::vec3 half_up,
                 glm::vec4 color);

}  // namespace engine
