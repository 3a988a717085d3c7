/*
 * Plays the game by feeding pointer events, as a state machine that update advances by one step
 * per frame. From Idle it deals with a covering panel, then a due wheel visit, then a shot. A shot
 * runs Pressed, Dragging, Released; a button tap runs Tapping, Released; both end in Idle, so one
 * gesture is finished before the next decision. `frames_` and `pressPoint_` are shared by the
 * phases and are set anew when a gesture starts. Timers use the scene clock, and the wheel and
 * red-packet choices are kept between frames so that a decision survives until its tap succeeds.
 */
#include "game/autoplay_bot.h"

#include <cmath>
#include <limits>

#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/system/random.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_layout.h"
#include "game/ball/ball.h"
#include "game/ball/ball_ladder.h"
#include "game/ball/ball_state.h"
#include "game/play/global_setting.h"
#include "game/play/move_manager.h"
#include "game/play/play_controller.h"
#include "game/screens/ui_manager.h"
#include "phonewheel/phone_wheel_manager.h"
#include "redpacket/red_envelope_manager.h"

namespace {

// Balls further to the side than this, or not ahead of the birth place, are not aimed at.
constexpr float kMaxTargetAngle = 80.0f;
// Besides ruling out balls beside or behind, this keeps the distance in mergeAim above zero, so
// the division that makes the ray direction is defined.
constexpr float kMinAhead = 0.3f;
constexpr float kRandomAngle = 60.0f;
// The press lands on the table this far straight ahead of the waiting ball.
constexpr float kPressAhead = 2.5f;
// Reachability is tested low over the table, where every ball is in the ray's way.
constexpr float kRayHeight = 0.15f;
// A press reaches the aiming controller in the next frame; its angle is read the frame after.
constexpr int kFramesUntilAimKnown = 2;
// After a release the bot rests for this many updates, so that the next decision sees the ball
// list and panels as the shot or tap left them.
constexpr int kFramesUntilShotSeen = 2;
// Game seconds the wheel window takes to grow in, and that the bot waits after its last action
// there (for the replies) before it closes the window.
constexpr double kWheelSettle = 0.5;
constexpr double kWheelLinger = 1.5;

// Mirrors the contact rules in BallManager: a bomb wants a different number, because equal numbers
// merge before the bomb case is reached. A START ball is refused since contacts with it are
// ignored.
bool canMergeWith(const Ball& mine, const Ball& other) {
  if (!other.canCompound || other.state == BallState::START) return false;
  if (mine.state == BallState::UNIVERSAL) return ladder::isOrdinaryNumber(other.num);
  if (mine.state == BallState::BOOM) return other.state != BallState::BOOM && other.num != mine.num;
  return other.state == BallState::UNIVERSAL || (other.state != BallState::BOOM && other.num == mine.num);
}

glm::vec3 flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }

}  // namespace

// The offer check runs in every phase, not just Idle, so a window that closes and shows again
// during a gesture is still taken as a new offer.
void AutoplayBot::update() {
  forgetGoneOffer();
  switch (phase_) {
    case Phase::Idle: {
      // A player first answers the prompt or panel that covers the table.
      if (answerPanel()) break;
      PlayController* controller = playController.get();
      engine::GameObject* ball = controller ? controller->currentBall.get() : nullptr;
      if (visitWheel()) break;
      // Nothing to play while the level changes or once the game is lost.
      if (ball && moveManager && !GlobalSetting::isStopOperation && !GlobalSetting::isLose) press(*ball);
      break;
    }
    // press sets the count to 0, so the drag is prepared on the second update after the press.
    case Phase::Pressed:
      if (++frames_ >= kFramesUntilAimKnown) startDrag();
      break;
    case Phase::Dragging:
      dragStep();
      break;
    case Phase::Released:
      if (++frames_ >= kFramesUntilShotSeen) phase_ = Phase::Idle;
      break;
    // The release goes to the same point as the press, one update later, which makes the pair a
    // click on that button.
    case Phase::Tapping:
      engine::Input::feed({engine::PointerAction::Up, pressPoint_});
      phase_ = Phase::Released;
      frames_ = 0;
      break;
  }
}

// Returns true while a panel is up even if nothing could be tapped yet, which keeps update from
// shooting behind it. The order matters: a later panel is looked at only when the earlier ones
// report nothing.
bool AutoplayBot::answerPanel() {
  if (agreeToPrivacy()) return true;
  if (answerRedPacket()) return true;
  if (answerWheel()) return true;
  PlayController* controller = playController.get();
  engine::GameObject* level = controller ? controller->levelPanel.get() : nullptr;
  if (level && level->active_in_hierarchy()) {
    // The continue button shows after its delay; until then the panel just waits.
    static_cast<void>(tapButton(*level, "ContinueBtn"));
    return true;
  }
  if (!GlobalSetting::isLose) {
    lostSince_.reset();
    return false;
  }
  const double now = scene().clock().time();
  // The wait starts at the first idle frame that finds the game lost. If the restart button cannot
  // be tapped when the delay is over, the start time stays and the tap is tried again; after a
  // tap, a game still lost waits the full delay again.
  if (!lostSince_) lostSince_ = now;
  const UIManager* ui = UIManager::Instance.get();
  engine::GameObject* lose = ui ? ui->losePanel.get() : nullptr;
  if (now - *lostSince_ >= restartDelay && lose && tapButton(*lose, "RestartBtn")) {
    ++restarts;
    lostSince_.reset();
  }
  return true;
}

bool AutoplayBot::agreeToPrivacy() {
  const UIManager* ui = UIManager::Instance.get();
  engine::GameObject* prompt = ui ? ui->privacyCanvas.get() : nullptr;
  return prompt && tapButton(*prompt, "AgreeBtn");
}

// An offer takes precedence over an opened packet. The final result comes from the manager and not
// from the tap, so the bot also holds still when it pressed nothing.
bool AutoplayBot::answerRedPacket() {
  kavo::RedEnvelopeManager* red = kavo::RedEnvelopeManager::Instance.get();
  if (!red) return false;
  engine::GameObject* waitOpen = red->waitOpen.get();
  if (waitOpen && waitOpen->active_self()) {
    answerWaitOpen(*waitOpen);
    return true;
  }
  engine::GameObject* haveOpen = red->haveOpen.get();
  const engine::Text* amount = red->currRedNum.get();
  // The amount shows only for a packet just opened; the balance window is the player's own.
  if (haveOpen && haveOpen->active_self() && amount && amount->game_object().active_self())
    static_cast<void>(tapButton(*haveOpen, "HaveOpenClose"));
  return red->isShowingRedEnvelope();
}

void AutoplayBot::forgetGoneOffer() {
  const kavo::RedEnvelopeManager* red = kavo::RedEnvelopeManager::Instance.get();
  const engine::GameObject* waitOpen = red ? red->waitOpen.get() : nullptr;
  if (!waitOpen || !waitOpen->active_self()) offer_ = Offer::Undecided;
}

void AutoplayBot::answerWaitOpen(engine::GameObject& waitOpen) {
  if (offer_ == Offer::Undecided)
    offer_ = engine::Random::aside().range(0.0f, 1.0f) < closeUnopenedShare ? Offer::Refuse : Offer::Open;
  // One tap a showing: a second would ask for a second video.
  if (offer_ == Offer::Open && tapButton(waitOpen, "OpenBtn")) {
    ++redPacketsOpened;
    offer_ = Offer::Answered;
  } else if (offer_ == Offer::Refuse && tapButton(waitOpen, "WaitOpenClose")) {
    ++redPacketsRefused;
    offer_ = Offer::Answered;
  }
}

// Only children with a RectLayout are considered, and if several bear the name the last one found
// is tapped.
bool AutoplayBot::tapButton(engine::GameObject& panel, const char* name) {
  if (!panel.active_in_hierarchy()) return false;
  engine::GameObject* button = nullptr;
  for (engine::RectLayout* layout : panel.get_components_in_children<engine::RectLayout>())
    if (layout->game_object().name() == name) button = &layout->game_object();
  return button && tapObject(*button);
}

// Feeds just the press; the Tapping phase supplies the release, so callers must return to update
// without feeding another gesture. A rectangle from (100, 200) to (300, 260) is pressed at (200,
// 230).
bool AutoplayBot::tapObject(engine::GameObject& button) {
  engine::RectLayout* layout = button.get_component<engine::RectLayout>();
  if (!layout || !button.active_in_hierarchy()) return false;
  const engine::Rect2D rect = layout->screen_rect();
  pressPoint_ = (rect.min + rect.max) * 0.5f;
  engine::Input::feed({engine::PointerAction::Down, pressPoint_});
  phase_ = Phase::Tapping;
  return true;
}

// With the default of 20 the gap lies between 10 and 30 seconds.
double AutoplayBot::wheelGap() const {
  return static_cast<double>(engine::Random::aside().range(0.5f, 1.5f) * wheelEvery);
}

// The first call with the button visible only sets the time of the visit. The time is cleared
// before the tap, so a failed tap leads to a newly drawn gap, not to a retry in the next frame.
bool AutoplayBot::visitWheel() {
  const PhoneWheel::PhoneWheelManager* wheel = PhoneWheel::PhoneWheelManager::Instance.get();
  engine::GameObject* button =
      wheel && wheel->isInit && wheel->WheelBtn ? &wheel->WheelBtn->game_object() : nullptr;
  if (!button || !button->active_in_hierarchy()) return false;
  const double now = scene().clock().time();
  if (!nextWheelVisit_) nextWheelVisit_ = now + wheelGap();
  if (now < *nextWheelVisit_) return false;
  // The next gap starts when this visit ends.
  nextWheelVisit_.reset();
  if (!tapObject(*button)) return false;
  ++wheelVisits;
  return true;
}

// Does at most one thing per call, in the order sign-in, claims, draws, close, because each tap
// needs its own press and release. `visit_` exists only while the window is seen open; when it is
// found closed, the next gap is drawn and the record dropped.
bool AutoplayBot::answerWheel() {
  const PhoneWheel::PhoneWheelManager* wheel = PhoneWheel::PhoneWheelManager::Instance.get();
  PhoneWheel::WheelWindow* window = wheel ? wheel->PhoneWheelWindow.get() : nullptr;
  const double now = scene().clock().time();
  if (!window || !window->windowOpen) {
    if (visit_) nextWheelVisit_ = now + wheelGap();
    visit_.reset();
    return false;
  }
  if (!visit_) visit_ = WheelVisit{now, now, false, 0, {}};
  // True without a tap keeps the bot waiting, as the window still covers the table.
  if (now - visit_->openedAt < kWheelSettle || window->spinning()) return true;
  // Counts an action only when its press was really fed, and restarts the linger time.
  const auto act = [this, now](const auto& ref, int& count) {
    if (!ref || !ref->is_interactable() || !tapObject(ref->game_object())) return false;
    ++count;
    visit_->lastActionAt = now;
    return true;
  };
  // Marked before the tap, so a sign-in button that cannot be pressed is not tried again during
  // this visit.
  if (!wheel->isSign && !visit_->signTried) {
    visit_->signTried = true;
    if (act(window->SignBtn, wheelSigns)) return true;
  }
  // One claim a row a visit: the row stays claimable until the reply comes.
  for (std::size_t i = 0; i < window->WheelTaskItems.size(); ++i) {
    const WheelTaskItem* row = window->WheelTaskItems[i].get();
    if (!row || visit_->claimed.contains(i) || !act(row->Receive, wheelClaims)) continue;
    visit_->claimed.insert(i);
    return true;
  }
  if (wheel->freeDrawNum > 0 && visit_->spins < wheelSpinsAVisit && act(window->StartWheel, wheelSpins)) {
    ++visit_->spins;
    return true;
  }
  // An untouched window closes after the linger time counted from its opening. The close tap is
  // repeated in later idle frames until the window reports itself closed.
  if (now - visit_->lastActionAt >= kWheelLinger && window->blackWheeClose)
    static_cast<void>(tapObject(window->blackWheeClose->game_object()));
  return true;
}

// Picks the nearest ball that passes every test; a nearer one that is blocked or too far aside
// does not stop a farther one from winning. The angle is 0 straight along +z and grows towards +x:
// an offset of (1, 0, 1) gives 45 degrees, while (3, 0, 0.4) gives about 82 and is rejected. The
// ray cast comes last, so it is spent only on candidates that would improve the result.
std::optional<float> AutoplayBot::mergeAim(engine::GameObject& ball) {
  const Ball* mine = ball.get_component<Ball>();
  PlayController* controller = playController.get();
  if (!mine || !controller) return std::nullopt;
  const glm::vec3 origin = ball.transform().position();
  std::optional<float> best;
  float bestDistance = std::numeric_limits<float>::max();
  for (const Ball* other : controller->allBalls) {
    if (other == mine || !canMergeWith(*mine, *other)) continue;
    const glm::vec3 offset = flat(other->transform().position() - origin);
    const float distance = glm::length(offset);
    if (offset.z < kMinAhead || distance >= bestDistance) continue;
    const float angle = glm::degrees(std::atan2(offset.x, offset.z));
    if (std::abs(angle) > kMaxTargetAngle || !reachable(ball, *other, offset / distance)) continue;
    best = angle;
    bestDistance = distance;
  }
  return best;
}

// Without a camera nothing is counted or fed, and the bot stays Idle to try again. The aim is
// fixed here and used once the controller has taken the press.
void AutoplayBot::press(engine::GameObject& ball) {
  const engine::Camera* camera = engine::Camera::main(scene());
  if (!camera) return;
  const std::optional<float> aim = mergeAim(ball);
  ++(aim ? aimedShots : randomShots);
  targetAngle_ = aim ? *aim : engine::Random::range(-kRandomAngle, kRandomAngle);
  const glm::vec3 ahead = flat(ball.transform().position()) + glm::vec3(0.0f, 0.0f, kPressAhead);
  pressPoint_ = glm::vec2(camera->world_to_screen_point(ahead));
  engine::Input::feed({engine::PointerAction::Down, pressPoint_});
  phase_ = Phase::Pressed;
  frames_ = 0;
}

// Only the difference from the controller's present angle is dragged. A turn equal to
// kAimDegreesPerScreenWidth becomes one full screen width. If the controller is gone the drag
// length is 0, and the gesture still ends with a release.
void AutoplayBot::startDrag() {
  const MoveManager* aim = moveManager.get();
  const float turn = aim ? targetAngle_ - aim->yAngle : 0.0f;
  const float width = aim ? aim->screenWidth : 1.0f;
  dragPixels_ = turn / kAimDegreesPerScreenWidth * width;
  phase_ = Phase::Dragging;
  frames_ = 0;
}

// Each point is measured from the press and not from the last move, so rounding does not add up:
// 100 pixels in 5 steps gives 20, 40, 60, 80, 100. The release uses the last point, so the angle
// does not change on letting go.
void AutoplayBot::dragStep() {
  ++frames_;
  const int steps = dragFrames > 0 ? dragFrames : 1;
  const glm::vec2 at =
      pressPoint_ + glm::vec2(dragPixels_ * static_cast<float>(frames_) / static_cast<float>(steps), 0.0f);
  engine::Input::feed({engine::PointerAction::Move, at});
  if (frames_ < steps) return;
  engine::Input::feed({engine::PointerAction::Up, at});
  phase_ = Phase::Released;
  frames_ = 0;
}

// `direction` must be flat and of length 1. The ray starts just outside the shooting ball, as it
// could otherwise hit that ball first; the radius is half the world scale, which takes the ball to
// be one unit wide at scale 1. A hit on anything before the target means no.
bool AutoplayBot::reachable(engine::GameObject& from, const Ball& target, glm::vec3 direction) {
  const float radius = from.transform().lossy_scale().x * 0.5f;
  glm::vec3 origin = from.transform().position() + direction * (radius + 0.02f);
  origin.y = kRayHeight;
  const auto hit = engine::PhysicsWorld::of(scene()).ray_cast(
      origin, direction, engine::PhysicsWorld::kMaxRayDistance, obstacleLayers);
  return hit && hit->object == &target.game_object();
}
