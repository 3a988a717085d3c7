#pragma once
// One ball template of the play controller: the engine template that builds the ball object and
// the values a ball of that size takes (scale, height, mass), read without instantiating it.

#include <glm/glm.hpp>
#include <string>

struct BallTemplate {
  std::string name;            // engine template registered in scene.templates()
  glm::vec3 localScale{1.0f};  // local scale of a grown ball of this size
  glm::vec3 position{0.0f};    // world position of the template's root; y is the ball's height
  float mass = 1.0f;           // rigid-body mass in kilograms

  /// The y of the template's world position: the height a ball of this size rolls at.
  [[nodiscard]] float worldHeight() const noexcept { return position.y; }
};
