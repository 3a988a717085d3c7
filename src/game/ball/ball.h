#pragma once
// The Ball component: a ball's number and state, whether it may still merge, and its own
// animations (its destruction, scale pulses, the lift and drop of the table shake, the flight
// into the target slot).

#include <cstdint>
#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/time/sequence.h"
#include "engine/tween/tween.h"
#include "game/ball/ball_state.h"

class Ball : public engine::Component {
 public:
  std::int64_t num = 0;
  BallState state = BallState::START;
  /// The ball may take part in a merge; cleared as soon as its destruction begins.
  bool canCompound = true;
  /// Where the ball was when lifted, to drop it back there; a drop under way follows changes to it.
  glm::vec3 downPosition{0.0f};
  /// Its destruction has begun: scale pulses are refused.
  bool isDestroy = false;
  /// The scale tween last started by DoScale.
  engine::Tween scaleTweener;

  /// Starts the ball's destruction (every removal of a ball, not only merges).
  void Merge();
  /// Tweens the local scale to `scale` over `time` seconds, unless the ball is being destroyed.
  void DoScale(glm::vec3 scale, float time);
  /// Lifts the ball by `moveUpDistance` over `duration` seconds after a random wait of up to 0.3 s.
  void moveUp(float duration, float moveUpDistance);
  /// Drops the ball back to downPosition over `duration` seconds after a random wait of up to 0.3 s.
  void moveDown(float duration);
  /// The flight into the target slot at `position`; run it on this ball and wait for its end.
  [[nodiscard]] engine::Sequence flyToTarget(glm::vec3 position);

 protected:
  void on_destroy() override;

 private:
  engine::Sequence destroySequence();
  engine::Sequence moveUpSequence(float duration, float moveUpDistance);
  engine::Sequence moveDownSequence(float duration);

  bool destroyStarted_ = false;
};
