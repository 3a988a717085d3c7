// The two special balls bought with a rewarded video: the universal ball, which doubles the ball
// it touches, and the boom ball, which explodes on a ball of another number. Either replaces the
// ball waiting to be shot.

#include <algorithm>
#include <string>

#include "engine/log/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"
#include "game/ads/puzzle_ad_manager.h"
#include "game/ball/ball.h"
#include "game/play/play_controller.h"

namespace {

constexpr float kReplaceSeconds = 0.2f;
constexpr float kSettleSeconds = 0.5f;
constexpr glm::vec3 kBelowBirthPlace{0.0f, 0.3f, 0.0f};

/// Shows a rewarded video at `position`; once watched, `start` runs on the live controller.
void buyWithVideo(PlayController& controller, const char* position, void (PlayController::*start)()) {
  PuzzleADManager* ads = PuzzleADManager::Instance();
  if (!ads) {
    engine::Log::error(std::string("PlayController: no ad façade for ") + position);
    return;
  }
  ads->ShowRewardVideo(position, [self = engine::Ref<PlayController>(&controller), start] {
    if (PlayController* live = self.get()) (live->*start)();
  });
}

}  // namespace

void PlayController::generateUniversalBall() {
  buyWithVideo(*this, "prop_universal", &PlayController::startUniversalBall);
}

void PlayController::generateBoomBall() { buyWithVideo(*this, "prop_boom", &PlayController::startBoomBall); }

void PlayController::startUniversalBall() {
  afterLevelChange([this] {
    stopComingBall();
    start_sequence(_generateUniversalBall());
  });
}

void PlayController::startBoomBall() {
  afterLevelChange([this] {
    stopComingBall();
    start_sequence(_generateBoomBall());
  });
}

engine::Sequence PlayController::_generateUniversalBall() {
  return _generateSpecialBall(universalBallPrb, 0, BallState::UNIVERSAL);
}

engine::Sequence PlayController::_generateBoomBall() { return _generateSpecialBall(boomBallPrb, 1, BallState::BOOM); }

engine::Sequence PlayController::_generateSpecialBall(BallTemplate prefab, std::int64_t num, BallState state) {
  if (engine::GameObject* waiting = currentBall.get()) {
    if (Ball* ball = waiting->get_component<Ball>()) ball->Merge();
    currentBall = nullptr;  // a dying ball is not shot
  }
  co_await engine::wait(kReplaceSeconds);
  engine::GameObject* created = instantiateBall(prefab);
  if (!created) co_return;
  Ball* ball = created->get_component<Ball>();
  if (!ball) {
    engine::Log::error("PlayController: special ball template " + prefab.name + " without a Ball");
    scene().destroy(*created);
    co_return;
  }
  ball->num = num;
  ball->state = state;
  ball->canCompound = true;
  created->transform().set_parent(parent ? &parent->transform() : nullptr, true);
  created->transform().set_position(created->transform().position() + worldPositionOf(birthPlace) -
                                    kBelowBirthPlace);
  if (auto* body = created->get_component<engine::Rigidbody>()) body->set_freeze(engine::Freeze::Position);
  allBalls.push_back(ball);
  currentBall = created;
  co_await engine::wait(kSettleSeconds);
}

void PlayController::stopComingBall() {
  if (currentBall) return;  // nothing is on its way while a ball waits
  // A stopped pulse would leave its ball swollen; the sizes of the window put every ball right.
  stop_all_sequences();
  for (Ball* ball : allBalls) ball->scaleTweener.kill();
  updateAllBallsSize();
  if (parent)
    for (Ball* ball : parent->get_components_in_children<Ball>(true))
      if (std::find(allBalls.begin(), allBalls.end(), ball) == allBalls.end()) ball->Merge();
  if (!targetBall && targetPlace && !targetPlace->get_components_in_children<Ball>(true).empty()) {
    removeTargetBalls();
    start_sequence(_generateTargetBall(level));
  }
}
