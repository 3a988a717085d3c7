#pragma once
// Keeps a floating label over its ball: the ball's screen position becomes the label's anchored
// position in its parent rectangle, and the label takes the size the ball is seen at, its number
// fitted inside. The text manager has every label follow once a frame.

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/life.h"

namespace engine {
class RectLayout;
class Text;
}  // namespace engine

/// What the labels placed in one frame share: the main camera's projection and its right, and
/// the labels' parent, laid out once.
struct LabelView {
  LabelView(const engine::Camera& camera, engine::Transform& parent);

  engine::Camera::ScreenProjection projection;
  glm::vec3 cameraRight;
  const engine::Transform& parent;
};

class TextController : public engine::Component {
 public:
  /// The ball this label follows (found on the first frame from the text manager).
  engine::Ref<engine::GameObject> obj;
  /// The ball's last screen position (pixels, origin bottom-left).
  glm::vec2 pos{0.0f};
  /// The camera of the scene object "UICamera".
  engine::Ref<engine::Camera> uiCamera;

  /// Moves the label, a child of `view`'s parent, over the ball's current screen position as
  /// `view` sees it and sizes it to the ball's diameter there.
  void follow(const LabelView& view);

 protected:
  void start() override;

 private:
  // The label's own layout and text, looked up again only when the scene's components may have
  // changed (each moves its structure version).
  void findParts();

  std::string fittedText_;  // the number the label was last fitted to
  engine::RectLayout* layout_ = nullptr;
  engine::Text* text_ = nullptr;
  std::optional<std::uint64_t> partsVersion_;
};

/// Sizes `label` to `size` layout units and its number to fit inside, whatever its length.
void fit_label(engine::GameObject& label, glm::vec2 size);
