/*
 * Keeps timed positions in a queue, oldest first, so expiry only has to pop from the front.
 */
#include "engine/render/trail_renderer.h"

#include "engine/scene/scene.h"

namespace engine {

void TrailRenderer::start() {
  points_.clear();
  // The emptied queue takes the starting position whatever the distance, provided emitting is on.
  update();
}

void TrailRenderer::update() {
  const double now = scene().clock().time();
  while (!points_.empty() && now - points_.front().time > static_cast<double>(time)) points_.pop_front();
  if (!emitting) return;
  const glm::vec3 here = transform().position();
  if (points_.empty() || glm::distance(points_.back().position, here) >= min_vertex_distance)
    points_.push_back({here, now});
}

}  // namespace engine
