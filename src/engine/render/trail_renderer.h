#pragma once
// A fading ribbon behind a moving object: it drops a point where the object has been each frame
// and forgets points older than its time, narrowing and fading out towards the tail.

#include <deque>
#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace engine {

struct TrailPoint {
  glm::vec3 position{0.0f};
  double time = 0.0;  // game time when the object was there
};

class TrailRenderer : public Component {
 public:
  /// Seconds a point stays in the trail (usually 0.5).
  float time = 0.5f;
  float start_width = 0.3f;  // at the object, world units
  float end_width = 0.0f;    // at the tail
  glm::vec4 color{1.0f};     // at the object; the alpha falls to 0 at the tail
  float min_vertex_distance = 0.05f;
  /// While false no points are added; the existing ones still fade away.
  bool emitting = true;

  /// Oldest first; the object's current position is the head, after the last point.
  [[nodiscard]] const std::deque<TrailPoint>& points() const noexcept { return points_; }
  void clear() noexcept { points_.clear(); }

 protected:
  void start() override;
  void update() override;

 private:
  std::deque<TrailPoint> points_;
};

}  // namespace engine
