#pragma once
// Narrows the camera's field of view on screens wider than about 3:4 (tablets), so that the table
// keeps its width on the screen.

#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/life.h"

class CameraFix : public engine::Component {
 public:
  /// The field of view (degrees) the fix starts from; the scene sets the camera's own.
  float size = 12.0f;
  /// 16/9.
  float fix = 1.7777778f;
  /// The camera to adjust.
  engine::Ref<engine::Camera> camera;

 protected:
  void start() override;
};
