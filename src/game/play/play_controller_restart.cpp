// The ways out of a lost or paused game: restart at level 1, resurgence after a rewarded video,
// and continuing from the stop panel.

#include <utility>

#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "game/ads/puzzle_ad_manager.h"
#include "game/ball/ball.h"
#include "game/ball/ball_ladder.h"
#include "game/effects/audio_manager.h"
#include "game/play/global_setting.h"
#include "game/play/play_controller.h"
#include "game/screens/ui_manager.h"

namespace {

void playButtonSound() {
  if (AudioManager* audio = AudioManager::Instance.get()) audio->playButtonClip();
}

}  // namespace

// The stop panel closes first and the rest goes through afterLevelChange, so the reset may run
// some frames after the click. Score, level and shoot count are each written to the member and to
// prefs; changing only one side would leave the two at odds.
void PlayController::restartGame() {
  playButtonSound();
  // A level change cannot end while the stop panel holds game time.
  if (UIManager* ui = UIManager::Instance.get())
    hidePanel(ui->stopPanel, &UIManager::playStopNormalPanelHide);
  afterLevelChange([this] {
    // Has to come first: it stops every sequence, so it would also end the two started further
    // down if it ran after them.
    clearTable();
    engine::Prefs& prefs = engine::Prefs::current();
    prefs.set_string("gameData", "");
    score = 0;
    prefs.set_int("Score", 0);
    showScore();
    removeTargetBalls();
    level = 1;
    prefs.set_int("level", 1);
    // Reads level, so it must follow the reset to 1.
    currentTargetNum = ladder::targetNumOf(level);
    currentLevelShootCount = 0;
    prefs.set_int("currentLevelShootCount", 0);
    start_sequence(_generateTargetBall(1));
    start_sequence(_generateFirstBall(0.0f));
    canPlayBallNum = kFullBallSupply;
    showBallNum();
    GlobalSetting::isLose = false;
    if (UIManager* ui = UIManager::Instance.get())
      hidePanel(ui->losePanel, &UIManager::playLoseNormalPanelHide);
  });
}

void PlayController::resurgence() {
  PuzzleADManager* ads = PuzzleADManager::Instance();
  if (!ads) {
    engine::Log::error("PlayController.resurgence: no ad façade");
    return;
  }
  // The video can end after this controller is gone; the Ref then yields null and the callback
  // does nothing.
  ads->ShowRewardVideo("resurgence", [self = engine::Ref<PlayController>(this)] {
    if (PlayController* controller = self.get()) controller->ResurgenceHandler();
  });
}

// Unlike a restart, this leaves score, level and the stored values alone: it refills the supply
// and builds the target for the current level.
void PlayController::ResurgenceHandler() {
  playButtonSound();
  afterLevelChange([this] {
    clearTable();
    canPlayBallNum = kFullBallSupply;
    showBallNum();
    removeTargetBalls();
    start_sequence(_generateTargetBall(level));
    GlobalSetting::isLose = false;
    start_sequence(_generateFirstBall(static_cast<float>(level)));
    if (UIManager* ui = UIManager::Instance.get()) hidePanel(ui->losePanel, &UIManager::playLoseNormalPanelHide);
  });
}

void PlayController::continueGameInStop() {
  playButtonSound();
  if (UIManager* ui = UIManager::Instance.get()) ui->playStopNormalPanelHide();
}

// With both flags clear, step runs before this returns; otherwise a sequence runs it later, so
// callers cannot count on a cleared table afterwards.
void PlayController::afterLevelChange(std::function<void()> step) {
  if (!GlobalSetting::isAchievement && !GlobalSetting::isStopOperation) {
    step();
    return;
  }
  engine::Log::message("PlayController: waits for the level change to end");
  start_sequence(waitForLevelChange(std::move(step)));
}

// Takes the function by value: afterLevelChange has returned by the time it is called, and a
// reference would dangle.
engine::Sequence PlayController::waitForLevelChange(std::function<void()> then) {
  while (GlobalSetting::isAchievement || GlobalSetting::isStopOperation) co_await engine::next_frame();
  then();
}

void PlayController::clearTable() {
  // A ball on its way to the birth place or a target still growing would come after the clearing.
  stop_all_sequences();
  // Counting down keeps the next index valid if Merge takes its ball out of the list; an empty
  // list ends the loop at once.
  for (auto i = allBalls.size(); i-- > 0;) allBalls[i]->Merge();
  if (parent)
    for (Ball* ball : parent->get_components_in_children<Ball>(true)) ball->Merge();
  currentBall = nullptr;  // a dying ball is not shot
}

// The second pass catches balls under targetPlace that targetBall does not point to.
void PlayController::removeTargetBalls() {
  if (targetBall)
    if (Ball* ball = targetBall->get_component<Ball>()) ball->Merge();
  if (targetPlace)
    for (Ball* ball : targetPlace->get_components_in_children<Ball>(true)) ball->Merge();
  targetBall = nullptr;
}

void PlayController::hidePanel(const engine::Ref<engine::GameObject>& panel, void (UIManager::*hide)()) {
  UIManager* ui = UIManager::Instance.get();
  if (ui && panel && panel->active_self()) (ui->*hide)();
}
