#pragma once
// The widgets under a screen point, top first: what the pointer would hit.

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Graphic;
class Scene;

struct UiHit {
  GameObject* object = nullptr;
  Graphic* graphic = nullptr;
  std::string tag;
};

/// Every raycast-target widget whose rect holds `screen_point` (pixels, origin bottom left), the
/// one drawn last first. Left out: inactive objects, disabled widgets, empty rects and everything
/// under a canvas group that does not block raycasts; fully transparent widgets still count.
[[nodiscard]] std::vector<UiHit> ui_hits(Scene& scene, glm::vec2 screen_point);

}  // namespace engine
