#pragma once
// The wheel window's pops and fades: every one takes 0.2 s and replaces the one of its kind under
// way on the same object, so that a quick re-open is never undone by the end of a close.

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/tween/ease.h"

namespace PhoneWheel::animations {

inline constexpr float kPopSeconds = 0.2f;

/// Tweens the scale of `panel` to `to`.
void ScalePanel(engine::Scene& scene, engine::GameObject& panel, float to, engine::Ease ease);
/// Tweens the alpha of the CanvasGroup on `panel` to `to` (nothing without one).
void FadePanel(engine::Scene& scene, engine::GameObject& panel, float to);
/// Tweens the alpha of the Image on `popup` to `to`; the image stops catching touches.
void FadeImage(engine::Scene& scene, engine::GameObject& popup, float to);

}  // namespace PhoneWheel::animations
