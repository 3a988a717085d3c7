/*
 * Runs a ball's animations and its removal as sequences on the ball itself. Merge blocks further
 * merging at once, while the removal follows a frame later: label, effect, controller list, then
 * the object. Lift and drop share `downPosition`, so a drop needs an earlier lift or a position
 * set by someone else.
 */
#include "game/ball/ball.h"

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/system/random.h"
#include "engine/tween/tween_manager.h"
#include "game/effects/audio_manager.h"
#include "game/effects/effect_controller.h"
#include "game/play/play_controller.h"
#include "game/screens/text_manager.h"

namespace {

constexpr float kMaxStartDelay = 0.3f;  // lifts and drops start at random within this, so the pile ripples

}  // namespace

// `canCompound` is cleared here and not in the sequence, so another contact before the next frame
// cannot use this ball again.
void Ball::Merge() {
  canCompound = false;
  if (destroyStarted_) return;  // a ball ends once: one effect, one removal
  destroyStarted_ = true;
  start_sequence(destroySequence());
}

void Ball::DoScale(glm::vec3 scale, float time) {
  if (isDestroy) return;
  scaleTweener = engine::TweenManager::of(scene()).scale(transform(), scale, time);
}

void Ball::moveUp(float duration, float moveUpDistance) {
  start_sequence(moveUpSequence(duration, moveUpDistance));
}

void Ball::moveDown(float duration) { start_sequence(moveDownSequence(duration)); }

engine::Sequence Ball::destroySequence() {
  // The wait lets callers go on using the ball and walk the controller's list after Merge, as
  // BallManager::explode does.
  co_await engine::next_frame();
  isDestroy = true;
  if (state != BallState::UNIVERSAL && state != BallState::BOOM)
    if (TextManager* labels = TextManager::Instance.get()) labels->destoryText(game_object());
  if (EffectController* effects = EffectController::Instance.get())
    effects->playMergeEffect(transform().position());
  // `isDestroy` already refuses new pulses; this ends the one still running before its transform
  // goes away.
  if (scaleTweener.is_playing()) scaleTweener.kill();
  if (PlayController* controller = PlayController::Instance.get()) controller->RemoveBall(*this);
  scene().destroy(game_object());
}

engine::Sequence Ball::moveUpSequence(float duration, float moveUpDistance) {
  co_await engine::wait(engine::Random::range(0.0f, kMaxStartDelay));
  // Read after the random wait, so the place stored is where the ball is when the lift really
  // begins.
  downPosition = transform().position();
  engine::TweenManager::of(scene())
      .move(transform(), downPosition + glm::vec3(0.0f, moveUpDistance, 0.0f), duration)
      .set_ease(engine::Ease::Linear);
}

engine::Sequence Ball::moveDownSequence(float duration) {
  co_await engine::wait(engine::Random::range(0.0f, kMaxStartDelay));
  // Eased as a share of the way to downPosition as it is at each frame: a level change that
  // resizes the ball while it falls moves where it lands.
  const glm::vec3 from = transform().position();
  // The tween drives a share from 0 to 1 instead of a position. Falling from height 3 to 1, a
  // share of 0.5 gives 2; if `downPosition` rises to 2 meanwhile, the same share gives 2.5.
  engine::TweenManager::of(scene())
      .to([] { return 0.0f; },
          [this, from](float share) { transform().set_position(glm::mix(from, downPosition, share)); }, 1.0f,
          duration, life())
      .set_ease(engine::Ease::OutBounce);
  co_await engine::wait(duration);
}

// Lasts about 1.4 seconds: a 0.7 s rise within a 1.0 s wait, leaving a 0.3 s hover, then a 0.1 s
// plunge and 0.3 s for the impact. Without a camera the ball flies just the same.
engine::Sequence Ball::flyToTarget(glm::vec3 position) {
  auto& tweens = engine::TweenManager::of(scene());
  if (AudioManager* audio = AudioManager::Instance.get()) audio->playGoToLockClip();
  tweens.move(transform(), position + glm::vec3(0.0f, 3.0f, 0.0f), 0.7f);
  const engine::Camera* camera = engine::Camera::main(scene());
  engine::Ref<engine::GameObject> cameraObject = camera ? &camera->game_object() : nullptr;
  const glm::vec3 cameraStart = camera ? camera->transform().position() : glm::vec3(0.0f);
  if (cameraObject) tweens.move(cameraObject->transform(), cameraStart + glm::vec3(0.0f, 1.5f, 0.0f), 0.7f);
  co_await engine::wait(1.0f);

  tweens.move(transform(), position, 0.1f);
  co_await engine::wait(0.1f);

  if (EffectController* effects = EffectController::Instance.get()) effects->playCompleteEffect(position);
  if (AudioManager* audio = AudioManager::Instance.get()) audio->playNuclearClip();
  // Goes back to the position read before the flight, so the camera does not drift over repeated
  // flights.
  if (cameraObject)
    tweens.move(cameraObject->transform(), cameraStart, 0.1f).set_ease(engine::Ease::OutBounce);
  co_await engine::wait(0.3f);
}

// For a merged ball this follows the call in destroySequence, so RemoveBall must accept a ball
// that is no longer listed.
void Ball::on_destroy() {
  // A ball destroyed some other way than Merge must not stay listed.
  if (PlayController* controller = PlayController::Instance.get()) controller->RemoveBall(*this);
}
