/*
 * Turns physics contacts between balls into merges, bomb blasts and knock sounds. Each fixed step
 * stores the velocity, and a later contact reads it to judge the knock, then compares the two
 * balls' states and numbers. The surviving ball is handed to the play controller for its new
 * number.
 */
#include "game/ball/ball_manager.h"

#include <cmath>

#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/ball/ball.h"
#include "game/ball/ball_state.h"
#include "game/effects/audio_manager.h"
#include "game/effects/effect_controller.h"
#include "game/play/play_controller.h"

// Looks the components up again only after the scene's structure changed, so both pointers must be
// refreshed here before use.
void BallManager::findParts() {
  if (!scene().structure_changed_since(partsVersion_)) return;
  ball_ = game_object().get_component<Ball>();
  body_ = game_object().get_component<engine::Rigidbody>();
}

void BallManager::fixed_update() {
  findParts();
  // Saved before the step because the collision itself can change the body's velocity.
  if (body_) velocityBeforePhysicsUpdate = body_->velocity();
}

void BallManager::on_contact_begin(const engine::Contact& contact) {
  findParts();
  Ball* self = ball_;
  Ball* other =
      contact.other && contact.other->compare_tag("Player") ? contact.other->get_component<Ball>() : nullptr;
  // When both balls report one contact, the second report stops here, since the first merge
  // cleared `canCompound`.
  if (!self || !other || !self->canCompound || !other->canCompound) return;
  if (self->state == BallState::START || other->state == BallState::START) return;
  // Signed components: rolling towards -x or -z never knocks.
  if (velocityBeforePhysicsUpdate.x > minVelocity || velocityBeforePhysicsUpdate.z > minVelocity)
    if (AudioManager* audio = AudioManager::Instance.get()) audio->playBallToBallClip();
  if (other->state == BallState::BOOM ||
      (self->state == BallState::UNIVERSAL && other->state == BallState::UNIVERSAL))
    return;
  if (self->state == BallState::UNIVERSAL || self->num == other->num) {
    // Two 8s leave the other ball with 16; a universal ball touching 32 leaves 64.
    self->Merge();
    if (PlayController* controller = PlayController::Instance.get())
      controller->updatePassiveObj(other->game_object(), other->num * 2);
  } else if (self->state == BallState::BOOM) {
    explode(*self);
  }
}

// Merge delays the removal by a frame, so the list stays intact during the loop. The reach is
// tested per axis, making the blast area a square, and height is ignored.
void BallManager::explode(Ball& self) {
  const glm::vec3 centre = self.transform().position();
  if (EffectController* effects = EffectController::Instance.get()) effects->playBoomEffect(centre);
  if (AudioManager* audio = AudioManager::Instance.get()) audio->playBoomClip();
  self.Merge();
  PlayController* controller = PlayController::Instance.get();
  if (!controller) return;
  controller->canPlayBallNum += 1;
  for (Ball* ball : controller->allBalls) {
    const glm::vec3 position = ball->transform().position();
    if (std::abs(position.x - centre.x) > kBoomReach || std::abs(position.z - centre.z) > kBoomReach)
      continue;
    if (auto* body = ball->game_object().get_component<engine::Rigidbody>()) body->add_impulse(kBoomImpulse);
  }
}
