// The level change: the winning ball's flight, the table shake, the next level's window and the
// balls that fall out of it.

#include <algorithm>
#include <vector>

#include "engine/prefs/prefs.h"
#include "engine/scene/scene.h"
#include "engine/system/random.h"
#include "engine/tween/tween_manager.h"
#include "game/ball/ball.h"
#include "game/ball/ball_ladder.h"
#include "game/play/global_setting.h"
#include "game/play/play_controller.h"
#include "game/screens/text_manager.h"

engine::Sequence PlayController::_playEndAnimation(engine::Ref<engine::GameObject> passiveBall) {
  // The level is won now: a process killed during the flight must not cost it on the next launch.
  const int nextLevel = std::min(level + 1, ladder::kMaxLevel);
  engine::Prefs::current().set_int("level", nextLevel);
  const glm::vec3 slot = targetSlotPosition();
  removeTargetBalls();
  if (canPlayBallObj) canPlayBallObj->set_active(false);
  if (Ball* winner = passiveBall ? passiveBall->get_component<Ball>() : nullptr)
    co_await engine::wait_for(winner->start_sequence(winner->flyToTarget(slot)));

  if (canPlayBallObj) canPlayBallObj->set_active(true);
  if (Ball* winner = passiveBall ? passiveBall->get_component<Ball>() : nullptr) winner->Merge();
  flyingBall_ = nullptr;
  canPlayBallNum += 1;
  co_await tableMoveAnim();

  level = nextLevel;
  start_sequence(_generateTargetBall(level));
  co_await engine::wait(0.3f);

  checkBalls();
  GlobalSetting::isAchievement = false;
  if (!currentBall) co_await _generateFirstBall(0.0f);

  updateAllBallsSize();
  GlobalSetting::isStopOperation = false;
}

engine::Sequence PlayController::tableMoveAnim() {
  auto& tweens = engine::TweenManager::of(scene());
  for (Ball* ball : allBalls) ball->moveUp(1.0f, static_cast<float>(engine::Random::int_inclusive(5, 7)));
  if (tableTransform)
    tweens.move(tableTransform->transform(), glm::vec3(0.0f, 1.0f, 0.0f), 0.1f)
        .set_ease(engine::Ease::OutBounce);
  co_await engine::wait(0.1f);

  if (tableTransform) tweens.move(tableTransform->transform(), glm::vec3(0.0f), 0.5f);
  co_await engine::wait(0.9f);

  for (Ball* ball : allBalls) ball->moveDown(1.0f);
}

glm::vec3 PlayController::targetSlotPosition() const {
  if (targetBall) return targetBall->transform().position();
  if (!targetPlace) return glm::vec3(0.0f);
  // A target ball still growing is not targetBall yet, but it shows where the slot is.
  const std::vector<Ball*> growing = targetPlace->get_components_in_children<Ball>(true);
  return growing.empty() ? targetPlace->transform().position() : growing.front()->transform().position();
}

bool PlayController::levelChanging() const { return scene().sequences().is_running(endSequence_); }

void PlayController::checkBalls() {
  const int minPower = getMinPower();
  for (auto i = allBalls.size(); i-- > 0;) {
    Ball* ball = allBalls[i];
    if (ladder::exponentOf(ball->num) >= minPower) continue;
    ball->Merge();
    if (currentBall.get() == &ball->game_object()) currentBall = nullptr;  // a dying ball is not shot
    allBalls.erase(allBalls.begin() + static_cast<std::ptrdiff_t>(i));
    canPlayBallNum += 1;
  }
}

void PlayController::updateAllBallsSize() {
  TextManager* labels = TextManager::Instance.get();
  for (Ball* ball : allBalls) {
    const int index = getCurrentNumIndex(ball->num);
    if (!ladder::isOrdinaryNumber(ball->num) || index < 0 || static_cast<std::size_t>(index) >= balls.size())
      continue;
    const BallTemplate& prefab = balls[static_cast<std::size_t>(index)];
    applyTemplateSize(ball->game_object(), prefab);
    ball->downPosition.y = prefab.worldHeight();  // a drop of the table shake still under way lands there
    if (labels) labels->updateText(ball->game_object(), ball->num);
  }
}
