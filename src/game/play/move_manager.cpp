/*
 * Turns pointer input into an aim and a shot, frame by frame. Touching the table points the
 * waiting ball at the touched spot and shows the line; after that only sideways movement changes
 * yAngle. Releasing the pointer pushes the ball, updates counters and events, and asks the play
 * controller for the next ball. Whether Line is enabled doubles as the mark that an aim is under
 * way. The ball is reached through the controller's currentBall, which a shot clears so that the
 * same ball is not shot again.
 */
#include "game/play/move_manager.h"

#include <algorithm>
#include <array>
#include <glm/gtc/quaternion.hpp>
#include <utility>

#include "engine/log/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_hits.h"
#include "framework/config/config_manager.h"
#include "framework/config/game_config.h"
#include "game/ball/ball.h"
#include "game/ball/ball_state.h"
#include "game/effects/effect_controller.h"
#include "game/play/global_setting.h"
#include "game/play/play_controller.h"
#include "game/redpacket/red_packet_check.h"
#include "game/screens/ui_manager.h"

namespace {

constexpr float kMaxAimAngle = 90.0f;
// The aim line and its ray start this far above the muzzle.
constexpr glm::vec3 kLineLift{0.0f, 0.15f, 0.0f};
constexpr float kTablePointHeight = 0.5f;
// Impulse direction in the ball's own axes, scaled by moveSpeed and the fixed step.
constexpr glm::vec3 kShotDirection{0.0f, 0.0f, 3.0f};
constexpr float kTrailLifetime = 0.5f;

struct ShootMilestone {
  int shots;
  MLPKEY key;
};
// No milestone at 40 shots.
constexpr std::array<ShootMilestone, 6> kShootMilestones{{
    {5, MLPKEY::mlp_new_user_shoot_5},
    {10, MLPKEY::mlp_new_user_shoot_10},
    {15, MLPKEY::mlp_new_user_shoot_15},
    {20, MLPKEY::mlp_new_user_shoot_20},
    {30, MLPKEY::mlp_new_user_shoot_30},
    {50, MLPKEY::mlp_new_user_shoot_50},
}};

bool pointer_over_ui(engine::Scene& scene) {
  const std::vector<engine::UiHit> hits = engine::ui_hits(scene, engine::Input::pointer_position());
  return std::any_of(hits.begin(), hits.end(), [](const engine::UiHit& hit) { return hit.tag != "text"; });
}

glm::vec3 pointer_position() { return glm::vec3(engine::Input::pointer_position(), 0.0f); }

glm::quat yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)); }

}  // namespace

// Euler angles are read as 0 to 360, so a turn of -30 degrees arrives as 330 and becomes -30
// again. Directions behind the side go to the nearer side: 100 gives 90, 200 gives -90, and
// exactly 270 also gives -90.
float fold_aim_angle(float degrees) noexcept {
  if (degrees > 270.0f) return degrees - 360.0f;
  if (degrees > 180.0f) return -kMaxAimAngle;
  if (degrees > 90.0f) return kMaxAimAngle;
  return degrees;
}

bool MoveManager::IsPointerOverUIObject() {
  engine::Scene* scene = engine::Scene::current();
  return scene && pointer_over_ui(*scene);
}

glm::vec3 MoveManager::screenToWorldPos(glm::vec3 /*pos*/) {
  const engine::Camera* camera = engine::Camera::main(scene());
  if (!camera) return {0.0f, kTablePointHeight, 0.0f};
  const engine::Ray ray = camera->screen_to_world_ray(engine::Input::pointer_position());
  const auto hit = engine::PhysicsWorld::of(scene()).ray_cast(
      ray.origin, ray.direction, engine::PhysicsWorld::kMaxRayDistance, pointerLayers);
  if (!hit) return {0.0f, kTablePointHeight, 0.0f};
  // Only x and z come from the hit; the fixed height keeps the aim point on one level whatever
  // surface was struck.
  return {hit->point.x, kTablePointHeight, hit->point.z};
}

bool MoveManager::CheckMousePosition() {
  PlayController* controller = playController.get();
  engine::GameObject* ball = controller ? controller->currentBall.get() : nullptr;
  if (pointer_over_ui(scene()) || !ball) return false;
  if (!Line) {
    engine::Log::error("MoveManager: no aim line");
    return false;
  }
  // An aim is already running. Returning here keeps the set-up below from resetting yAngle and
  // oldPosition in every held frame.
  if (Line->enabled()) return true;
  Line->set_enabled(true);
  // A new aim ends the combo of the shot before it, so the next merges are counted from zero.
  controller->comboBalls.clear();
  controller->oldComboNum = 0;
  oldPosition = pointer_position();
  const glm::vec3 p = screenToWorldPos(oldPosition);
  ball->transform().look_at(p);
  if (birthSprite) birthSprite->transform().look_at(p);
  // The drag continues from the angle look_at has just produced, folded into the range that drag
  // clamps to.
  yAngle = fold_aim_angle(ball->transform().local_euler_angles().y);
  Line->set_position(0, lineStart());
  Line->set_position(1, p);
  return true;
}

void MoveManager::update() {
  if (GlobalSetting::isStopOperation) return;
  if (engine::Input::pointer_down()) static_cast<void>(CheckMousePosition());
  if (engine::Input::pointer_held()) {
    // This also starts an aim when none is running, for instance when the ball arrives while the
    // pointer is already down. A true result means that the controller, the ball and Line all
    // exist, which the next call relies on.
    if (!CheckMousePosition()) return;
    drag(*playController->currentBall);
  }
  if (!engine::Input::pointer_up() || pointer_over_ui(scene())) return;
  PlayController* controller = playController.get();
  if (engine::GameObject* ball = controller ? controller->currentBall.get() : nullptr) shoot(*ball);
}

void MoveManager::drag(engine::GameObject& ball) {
  if (UIManager* ui = UIManager::Instance.get()) ui->stopGuideAnim();
  newPosition = pointer_position();
  // The share of the screen width moved since the last frame: 108 pixels on a width of 1080 give
  // 0.1, which turns the aim by 22 degrees.
  cha = (newPosition.x - oldPosition.x) / screenWidth;
  // The clamped angle is what is stored, so dragging back from the side turns the ball at once
  // instead of first using up the excess.
  yAngle = std::clamp(yAngle + cha * kAimDegreesPerScreenWidth, -kMaxAimAngle, kMaxAimAngle);
  ball.transform().set_local_rotation(yaw(yAngle));
  if (birthSprite) birthSprite->transform().set_local_rotation(yaw(yAngle));
  const glm::vec3 start = lineStart();
  // The ball has been turned above, so its forward direction is already the new aim. When the ray
  // meets nothing, the line keeps its previous points.
  if (const auto hit = engine::PhysicsWorld::of(scene()).ray_cast(
          start, ball.transform().forward(), engine::PhysicsWorld::kMaxRayDistance, aimLayers)) {
    Line->set_position(0, start);
    Line->set_position(1, hit->point);
  }
  oldPosition = newPosition;
}

void MoveManager::shoot(engine::GameObject& ball) {
  PlayController& controller = *playController;
  const auto config = KavoGames::Config::ConfigManager<GameConfig>::Instance().GetConfig();
  engine::Prefs& prefs = engine::Prefs::current();
  // Hiding the line also ends the aim, so the next touch goes through the full set-up in
  // CheckMousePosition.
  if (Line) Line->set_enabled(false);
  auto* body = ball.get_component<engine::Rigidbody>();
  if (body) {
    // A frozen axis takes no impulse, so the waiting ball is released before it is pushed.
    body->set_freeze(engine::Freeze::PositionY);
    body->add_relative_impulse(kShotDirection * moveSpeed *
                               static_cast<float>(engine::FrameClock::kFixedStep));
  }
  controller.totalShootNum += 1;
  shootTriggerRedEnvelopeNum += 1;
  // Started after the counter was raised, so this shot is included; the sequence itself decides
  // whether enough shots were made.
  if (!config->switchMerge) start_sequence(redPacketTrigger());
  const int n = config->preLoadAdNeedShootBallNum;
  // The n > 0 test must stay first, as it switches the preload off and guards the division. With n
  // = 5 the preload runs at 5, 10 and 15 total shots.
  if (n > 0 && controller.totalShootNum >= n && controller.totalShootNum % n == 0) GlobalSetting::preloadAD();
  prefs.set_int("totalShootNum", controller.totalShootNum);
  controller.currentLevelShootCount += 1;
  prefs.set_int("currentLevelShootCount", controller.currentLevelShootCount);
  trackShootMilestone();
  Ball* shot = ball.get_component<Ball>();
  if (shot) shot->canCompound = true;
  if (EffectController* effects = EffectController::Instance.get())
    effects->playFireEffect(transform().position());
  // Other states, such as that of a universal or boom ball, are kept.
  if (shot && shot->state == BallState::START) shot->state = BallState::MOVE;
  start_sequence(removeTrail(ball.get_component<engine::TrailRenderer>()));
  // Until the next ball has arrived, CheckMousePosition finds none and refuses to aim. The current
  // angle is handed on, so the new ball appears turned the way this one was shot.
  controller.currentBall = nullptr;
  controller.generateFirstBall(yAngle);
}

void MoveManager::trackShootMilestone() const {
  const int shots = playController->totalShootNum;
  // Compared for equality, so a milestone goes out on the shot that brings the total exactly to
  // its count. No preference mark is used, since the total is itself stored and carries on across
  // sessions.
  for (const ShootMilestone& milestone : kShootMilestones)
    if (milestone.shots == shots) GlobalSetting::trackMLP(milestone.key, false, std::nullopt);
}

glm::vec3 MoveManager::lineStart() const { return transform().position() + kLineLift; }

engine::Sequence MoveManager::redPacketTrigger() {
  const auto config = KavoGames::Config::ConfigManager<GameConfig>::Instance().GetConfig();
  const int a = config->shootCountTriggerRedEnvelope;
  const int b = config->firstShowRedEnvelopeNeedShootCount;
  const float t = config->showRedEnvelopeWaitTime;
  // The first red packet has its own shot threshold, b; once this key exists, a applies instead.
  if (engine::Prefs::current().has_key("First_Red_Show")) {
    if (shootTriggerRedEnvelopeNum < a) co_return;
    engine::Log::message("检查红包");
  } else if (shootTriggerRedEnvelopeNum < b) {
    co_return;
  }
  co_await engine::wait(t);
  checkRedPacket();
  shootTriggerRedEnvelopeNum = 0;
}

engine::Sequence MoveManager::removeTrail(engine::Ref<engine::TrailRenderer> trail) {
  co_await engine::wait(kTrailLifetime);
  // Looked up again after the wait, because the ball may have been destroyed together with its
  // trail in the meantime.
  if (engine::TrailRenderer* alive = trail.get()) scene().destroy(*alive);
}
