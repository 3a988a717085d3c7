/*
 * Keeps a label over its ball. The start() method asks TextManager for the ball, and each update()
 * projects the ball's world position to the screen and turns that point into the parent's local
 * space to place the label. When the ball reference is empty, update() destroys the label's own
 * object instead.
 */
#include "game/text_controller.h"

#include "engine/scene/scene.h"
#include "engine/ui/rect_layout.h"
#include "game/text_manager.h"

void TextController::follow(const engine::Camera& camera) {
  if (!obj) return;
  pos = glm::vec2(camera.world_to_screen_point(obj->transform().position()));
  engine::Transform* parent = transform().parent();
  auto* layout = game_object().get_component<engine::RectLayout>();
  // By now pos holds the new screen point, but without a parent or a layout the label itself is
  // not moved.
  if (!parent || !layout) return;
  layout->set_anchored_position(screen_to_local_point(parent->game_object(), pos));
}

void TextController::start() {
  if (TextManager* labels = TextManager::Instance.get()) obj = labels->ballOf(game_object());
  uiCamera = engine::Camera::find(scene(), "UICamera");
}

void TextController::update() {
  if (!obj) {
    // A ball freed without its label being destroyed leaves no label stuck on the screen.
    scene().destroy(game_object());
    return;
  }
  if (const engine::Camera* camera = engine::Camera::main(scene())) follow(*camera);
}

glm::vec2 screen_to_local_point(engine::GameObject& rect, glm::vec2 screen) {
  static_cast<void>(engine::layout_screen_rect(rect));  // places the canvas for the current screen
  return glm::vec2(rect.transform().inverse_transform_point(glm::vec3(screen, 0.0f)));
}
