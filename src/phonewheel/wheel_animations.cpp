/*
 * Starts the short scale and alpha tweens of the wheel's panels and popups. Each function first
 * kills the tweens bound to its own target, the object, its CanvasGroup or its Image, so a scale
 * and a fade can run together on one object.
 */
#include "phonewheel/wheel_animations.h"

#include <glm/glm.hpp>

#include "engine/scene/life.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace PhoneWheel::animations {

void ScalePanel(engine::Scene& scene, engine::GameObject& panel, float to, engine::Ease ease) {
  engine::TweenManager& tweens = engine::TweenManager::of(scene);
  tweens.kill_target(panel.life());
  tweens.scale(panel.transform(), to, kPopSeconds).set_ease(ease);
}

void FadePanel(engine::Scene& scene, engine::GameObject& panel, float to) {
  engine::CanvasGroup* group = panel.get_component<engine::CanvasGroup>();
  if (!group) return;
  engine::TweenManager& tweens = engine::TweenManager::of(scene);
  tweens.kill_target(group->life());
  // The tween's callbacks hold a Ref, not the raw pointer: if the group is gone they read 0 and
  // write nothing.
  const engine::Ref<engine::CanvasGroup> ref = group;
  tweens.to([ref] { return ref ? ref->alpha() : 0.0f; },
            [ref](float alpha) {
              if (ref) ref->set_alpha(alpha);
            },
            to, kPopSeconds, group->life());
}

void FadeImage(engine::Scene& scene, engine::GameObject& popup, float to) {
  engine::Image* image = popup.get_component<engine::Image>();
  if (!image) return;
  // Applies to fades in both directions, and no later step here turns it back on.
  image->set_raycast_target(false);
  engine::TweenManager& tweens = engine::TweenManager::of(scene);
  tweens.kill_target(image->life());
  const engine::Ref<engine::Image> ref = image;
  tweens.fade([ref] { return ref ? ref->color() : glm::vec4(0.0f); },
              [ref](glm::vec4 color) {
                if (ref) ref->set_color(color);
              },
              to, kPopSeconds, image->life());
}

}  // namespace PhoneWheel::animations
