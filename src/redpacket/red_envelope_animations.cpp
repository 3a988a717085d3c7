// The animations of the red-packet windows: the open button's pulse, the get-AD shake, the have-one
// hint, the get-packet effect and the number roll of the balance.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "redpacket/red_envelope_manager.h"
#include "redpacket/window_widgets.h"

namespace kavo {
namespace {

using namespace widgets;

// One leg of the pulse: the scale to reach, the time it takes and its easing. Each leg starts from
// where the one before left the button.
struct PulseStep {
  glm::vec3 scale;
  float seconds;
  engine::Ease ease;
};

// Squashes and stretches the button twice, the second time more gently, then brings it back to
// rest. One round lasts 0.4 + 0.4 + 0.3 + 0.3 + 0.2 = 1.6 seconds. The last step must stay at
// scale 1, or the endless loop would start each new round from a distorted button.
constexpr std::array kPulse = {
    PulseStep{{1.2f, 0.8f, 1.0f}, 0.4f, engine::Ease::InBack},
    PulseStep{{0.8f, 1.2f, 1.0f}, 0.4f, engine::Ease::InBack},
    PulseStep{{1.15f, 0.85f, 1.0f}, 0.3f, engine::Ease::InBack},
    PulseStep{{0.85f, 1.15f, 1.0f}, 0.3f, engine::Ease::InBack},
    PulseStep{{1.0f, 1.0f, 1.0f}, 0.2f, engine::Ease::OutBack},
};

constexpr float kHalfEuler = RedEnvelopeManager::animEuler / 2.0f;
// Target z angles in degrees: -30, 15, -30, 15, -30, 15, -11. Each takes animTime, so the shake
// lasts 7 * 0.05 = 0.35 seconds before the pause.
constexpr std::array kShake = {-RedEnvelopeManager::animEuler,
                               kHalfEuler,
                               -RedEnvelopeManager::animEuler,
                               kHalfEuler,
                               -RedEnvelopeManager::animEuler,
                               kHalfEuler,
                               -11.0f};
constexpr float kShakePause = 1.0f;

constexpr glm::vec3 kHaveOneStart{0.0f, 452.0f, 0.0f};
constexpr float kHaveOneDrop = 200.0f;
constexpr float kHaveOneStepSeconds = 0.5f;
constexpr float kHaveOneEndScale = 0.3f;

constexpr float kEffectStartScale = 0.5f;
constexpr float kEffectPopSeconds = 0.5f;
constexpr float kEffectHoldSeconds = 0.5f;
constexpr float kEffectFlySeconds = 0.8f;

}  // namespace

// Kills the earlier pulse first, since two endless sequences would fight over the scale of the
// same button. The link to life() ends the pulse with the manager.
void RedEnvelopeManager::BuildOpenButtonPulse() {
  if (!waitOpenClickButton) return;
  engine::TweenManager& tweens = engine::TweenManager::of(scene());
  engine::Transform& button = waitOpenClickButton->transform();
  openBtnAnimSequence.kill();
  openBtnAnimSequence = tweens.sequence().set_link(life());
  for (const PulseStep& step : kPulse)
    openBtnAnimSequence.append(tweens.scale(button, step.scale, step.seconds).set_ease(step.ease));
  openBtnAnimSequence.set_loops(-1);
}

// Leaves the sequence paused: PlayGetADAnim starts it and ShowHaveOpen pauses it. Nothing is
// killed first, because PrepareWindows gets here only once per manager.
void RedEnvelopeManager::BuildGetADAnim() {
  if (!getADIcon) return;
  engine::TweenManager& tweens = engine::TweenManager::of(scene());
  engine::Transform& icon = getADIcon->transform();
  getADAnim = tweens.sequence().set_link(life());
  for (const float z : kShake) getADAnim.append(tweens.rotate(icon, glm::vec3(0.0f, 0.0f, z), animTime));
  // Yoyo plays every second round backwards, so the pause that ends one round also opens the next
  // and the icon rests for about two seconds at that turn.
  getADAnim.append_interval(kShakePause).set_loops(-1, engine::LoopType::Yoyo);
  getADAnim.pause();
}

void RedEnvelopeManager::PlayGetADAnim() { getADAnim.play(); }

// ShowWaitOpen hides the close button and starts this sequence. The wait runs in real time, so a
// slowed or stopped game clock doesn't hold the button back.
engine::Sequence RedEnvelopeManager::ShowCloseButtonLater() {
  co_await engine::wait_realtime(closeBtnShowDelay);
  setActive(waitOpenClose, true);
}

// Drops the hint from y 452 to 252, holds it, then shrinks it to 0.3 while it flies to the get-AD
// corner: three stretches of 0.5 seconds, 1.5 in all. Killing the earlier run and resetting
// position and scale lets a repeated call start from the top instead of from a half-shrunk hint.
void RedEnvelopeManager::ShowHaveOneAnim() {
  if (!haveOne) return;
  engine::TweenManager& tweens = engine::TweenManager::of(scene());
  engine::Transform& hint = haveOne->transform();
  haveOneAnim.kill();
  hint.set_local_position(kHaveOneStart);
  hint.set_local_scale(glm::vec3(1.0f));
  // Read after the reset above, so without a corner the target is the hint's own start position.
  // World coordinates are used because the two objects may have different parents.
  const glm::vec3 corner = getAD ? getAD->transform().position() : hint.position();
  haveOneAnim = tweens.sequence()
                    .set_link(life())
                    .append(tweens.move_local_y(hint, kHaveOneStart.y - kHaveOneDrop, kHaveOneStepSeconds))
                    .append_interval(kHaveOneStepSeconds)
                    .append(tweens.scale(hint, kHaveOneEndScale, kHaveOneStepSeconds))
                    .join(tweens.move(hint, corner, kHaveOneStepSeconds))
                    .on_complete([this] {
                      setActive(haveOne, false);
                      ChangeMaskState(false);
                      PlayGetADAnim();
                    });
  haveOne->set_active(true);
}

// Pops the burst in, holds it, then lets FlyEffectAmount send the won amount to the balance. With
// showGetEffect on, ReceiveGCCash leaves the balance alone, so each way through the effect has to
// end in SetPlayerMoney, including this early exit for missing widgets.
void RedEnvelopeManager::ShowGetPacketEffect() {
  if (!getPacketEffectObj || !getPacketEffectText) {
    SetPlayerMoney(gcCash ? gcCash->sumCash : 0.0f, false);
    return;
  }
  getPacketEffectObjTweener.complete();
  getPacketEffectTextTweener.complete();
  getPacketEffectObj->set_active(true);
  showText(getPacketEffectText, true);
  // FlyEffectAmount left the text at the balance corner last time, so it is put back where
  // PrepareWindows found it.
  getPacketEffectText->transform().set_local_position(textEffectStartPos);
  setText(getPacketEffectText, TwoDecimals(gcCash ? gcCash->redMoney : 0.0f));
  engine::Transform& burst = getPacketEffectObj->transform();
  burst.set_local_scale(glm::vec3(kEffectStartScale));
  engine::TweenManager& tweens = engine::TweenManager::of(scene());
  getPacketEffectObjTweener =
      tweens.scale(burst, 1.0f, kEffectPopSeconds)
          .set_link(life())
          .on_update([this] { TurnEffectBackground(scene().clock().delta()); })
          .on_complete([this] {
            // The hold counts real time, so its background turn uses the unscaled delta. With the
            // scaled one the background would stand still while the game clock is stopped.
            getPacketEffectObjTweener =
                engine::TweenManager::of(scene())
                    .delayed_call(kEffectHoldSeconds, [this] { FlyEffectAmount(); })
                    .set_realtime()
                    .set_link(life())
                    .on_update([this] { TurnEffectBackground(scene().clock().unscaled_delta()); });
          });
}

// Shows the current angle, then moves it on for the next frame. At the default 60 degrees a second
// a half-second pop turns the background by 30 degrees. The angle is kept between effects, so the
// next one goes on from there.
void RedEnvelopeManager::TurnEffectBackground(float frameSeconds) {
  if (!getPacketEffectImgBg) return;
  getPacketEffectImgBg->transform().set_local_euler_angles(glm::vec3(0.0f, 0.0f, getPacketEffectImgBgRotate));
  getPacketEffectImgBgRotate -= frameSeconds * getPacketEffectImgBgRotateSpeed;
}

// The burst disappears at once and only the amount flies. The balance changes when the amount
// lands, which is why SetPlayerMoney sits in the end handler.
void RedEnvelopeManager::FlyEffectAmount() {
  setActive(getPacketEffectObj, false);
  if (!getPacketEffectText) return;
  engine::Transform& amount = getPacketEffectText->transform();
  const glm::vec3 corner = cashNum ? cashNum->transform().position() : amount.position();
  getPacketEffectTextTweener = engine::TweenManager::of(scene())
                                   .move(amount, corner, kEffectFlySeconds)
                                   .set_link(life())
                                   .on_complete([this] {
                                     showText(getPacketEffectText, false);
                                     SetPlayerMoney(gcCash ? gcCash->sumCash : 0.0f, true);
                                   });
}

// The roll starts from the balance stored at this moment, so a caller must store the new balance
// after this call. Stored before, start and end would be equal and nothing would roll. Stopping
// the earlier roll keeps two of them from writing to texts in turn.
void RedEnvelopeManager::DoText(const engine::Ref<engine::Text>& text, float floatNum, float duration) {
  stop_sequence(rollSequence_);
  rollSequence_ = start_sequence(RollNumber(text, GetPlayerMoney(), floatNum, duration));
}

// Takes the text reference by value, because the coroutine goes on after the caller's reference
// may be gone.
engine::Sequence RedEnvelopeManager::RollNumber(engine::Ref<engine::Text> text, float current, float floatNum,
                                                float duration) {
  // The change per second, rounded to hundredths: 1.00 to 2.50 over 2 seconds gives 0.75. A
  // duration of 0 or less gives 0 and skips the loop, so just the final text is written.
  const float step = duration > 0.0f ? std::round((floatNum - current) / duration * 100.0f) / 100.0f : 0.0f;
  // At least 1. With 0, dt would be 0 and the loop would never wait for a physics step, so it
  // would spin forever.
  const int stepsPerRoll = std::max(1, textAnimSpeed);
  const float dt = scene().clock().fixed_delta() * static_cast<float>(stepsPerRoll);
  const std::string prefix = isCN ? "¥" : "$";
  engine::Log::message(FloatText(current) + "|" + FloatText(floatNum) + "|" + FloatText(step));
  for (float elapsed = 0.0f; elapsed < duration; elapsed += dt) {
    setText(text, prefix + TwoDecimals(current));
    for (int i = 0; i < stepsPerRoll; ++i) co_await engine::next_physics_step();
    current += step * dt;
  }
  // The rounded step can miss the target, so the exact end value is written last.
  setText(text, prefix + FloatText(floatNum));
}

}  // namespace kavo
