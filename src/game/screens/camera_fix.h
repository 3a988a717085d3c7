#pragma once
// Widens the camera's field of view on screens taller than 9:16, so that the table keeps its width
// on the screen; on 9:16 and wider screens (tablets) the view keeps its height and gains room at
// the sides, as the game canvas does.

#include <glm/glm.hpp>

#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/life.h"

class CameraFix : public engine::Component {
 public:
  /// The vertical field of view (degrees) on a 9:16 screen; the scene sets the camera's own.
  float size = 12.0f;
  /// 16/9, the height/width ratio that needs no correction.
  float fix = 1.7777778f;
  /// The camera to adjust.
  engine::Ref<engine::Camera> camera;

  /// The field of view for `screen`: `size` on screens as wide as 9:16 or wider, more on taller ones.
  [[nodiscard]] float fittedFieldOfView(glm::ivec2 screen) const;

 protected:
  void start() override;
};
