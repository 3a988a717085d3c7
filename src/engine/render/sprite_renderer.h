#pragma once
// A flat picture (or a coloured rectangle) in the world: a quad in its object's local xy plane,
// seen from the front by a camera looking along +z, or turned to face the camera.

#include <glm/glm.hpp>
#include <string>

#include "engine/scene/component.h"

namespace engine {

class SpriteRenderer : public Component {
 public:
  std::string picture;       // resource path; empty draws the colour alone
  glm::vec4 color{1.0f};     // multiplies the picture
  glm::vec2 size{1.0f};      // world units before the object's scale
  bool face_camera = false;  // true: always square to the camera (a billboard)
};

}  // namespace engine
