/*
 * Starts a game scene, brings in the target ball and the balls to shoot, and notices when the game
 * is lost. awake publishes the instance and loads stored counters; start then reads the level and
 * score, restores saved balls and launches two sequences that grow the new balls over several
 * frames. Those sequences check their ball again after waiting, since it may be destroyed
 * meanwhile. canPlayBallNum links the parts: _generateFirstBall takes one for each ball it
 * delivers, and update ends the game when the count falls below zero.
 */
#include "game/play/play_controller.h"

#include <algorithm>
#include <utility>

#include "engine/log/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene.h"
#include "engine/time/wall_clock.h"
#include "engine/tween/tween_manager.h"
#include "framework/config/app_config.h"
#include "game/ball/ball.h"
#include "game/ball/ball_ladder.h"
#include "game/effects/audio_manager.h"
#include "game/effects/effect_controller.h"
#include "game/game_config_manager.h"
#include "game/play/global_setting.h"
#include "game/play/short_date.h"
#include "game/screens/text_manager.h"
#include "game/screens/ui_manager.h"

namespace {

constexpr double kVibrateGap = 0.2;  // seconds of game time between two accepted vibrations
constexpr std::int64_t kVibrateMillis = 100;

}  // namespace

void PlayController::awake() {
  Instance = this;
  // The flags are static and outlive a scene, so without this a game lost earlier would still
  // count as lost here.
  GlobalSetting::resetFlags();
  if (GameConfigManager* wiring = GameConfigManager::Instance()) wiring->Init();
  engine::Prefs& prefs = engine::Prefs::current();
  if (!prefs.has_key("newUserCreateTime"))
    prefs.set_string("newUserCreateTime", shortDateText(engine::WallClock::current()->local_tm()));
  totalShootNum = prefs.get_int("totalShootNum");
  showRewardCount = prefs.get_int("showRewardCount");
  currentLevelShootCount = prefs.get_int("currentLevelShootCount");
}

void PlayController::start() {
  if (KavoGames::BuildTools::Config::AppConfig::Instance().channelID == "oppo") {
    oppoOcpxVerify(1);
    oppoOcpxVerify(4);
  }
  if (UIManager* ui = UIManager::Instance.get()) ui->playGuideAnim();
  engine::Prefs& prefs = engine::Prefs::current();
  // The order of these steps matters. The colour table comes first because balls look up their
  // materials in it, then the level, which decides the window of templates and the target, and
  // only then the saved balls.
  initBallAndMaterial();
  readFirstFrameState();
  changeTableAndCameraByCache();
  if (!prefs.get_string("gameData").empty()) restoreGameData();
  start_sequence(_generateTargetBall(level));
  start_sequence(_generateFirstBall(0.0f));
}

void PlayController::readFirstFrameState() {
  const engine::Prefs& prefs = engine::Prefs::current();
  showBallNum();
  score = prefs.get_int("Score");
  showScore();
  if (maxScoreText) maxScoreText->set_text(std::to_string(prefs.get_int("maxScore")));
  const int stored = prefs.get_int("level");
  if (stored < 0) engine::Log::error("PlayController: stored level " + std::to_string(stored) + " read as 1");
  // Zero and negative values both become 1, though only a negative one is logged, and a level
  // above the ladder's highest is cut to it.
  level = stored > 0 ? std::min(stored, ladder::kMaxLevel) : 1;
  readPlayerLevel();
  // Set here already, because _generateTargetBall assigns it only after its ball has finished
  // growing.
  currentTargetNum = ladder::targetNumOf(level);
}

void PlayController::update() {
  // Game time stands while the stop panel shows: no game is lost under it.
  if (scene().clock().time_scale() <= 0.0) return;
  // Zero is not yet a loss, as the last ball may still be waiting or rolling. From a supply of 30
  // with none given back, the 30th ball brings the count to 0 and the 31st to -1. isLose then
  // keeps loseGame from running again in later frames.
  if (canPlayBallNum < 0 && !GlobalSetting::isLose) {
    GlobalSetting::isLose = true;
    loseGame();
  }
  checkCombo();
}

void PlayController::on_destroy() {
  // Cleared only when it still points here, so a controller that has registered since is left in
  // place.
  if (Instance.get() == this) Instance = nullptr;
}

// Matches by address; a ball that is not listed, such as one still growing, is simply not found.
void PlayController::RemoveBall(const Ball& ball) { std::erase(allBalls, &ball); }

void PlayController::generateFirstBall(float yAngle) { start_sequence(_generateFirstBall(yAngle)); }

engine::Sequence PlayController::_generateTargetBall(int forLevel) {
  const std::int64_t target = ladder::targetNumOf(forLevel);
  engine::Ref<engine::GameObject> ball = instantiateBall(targetBallPrb);
  if (!ball) co_return;
  ball->transform().set_parent(targetPlace ? &targetPlace->transform() : nullptr, false);
  ball->transform().set_local_position(glm::vec3(0.0f, targetBallPrb.worldHeight(), 0.0f));
  setMaterials(*ball, getMaterialByNum(target));
  // Shrunk to nothing so that the tween shows it growing. The wait below lasts as long as the
  // tween, so the label appears on a full-sized ball.
  ball->transform().set_local_scale(glm::vec3(0.0f));
  engine::TweenManager::of(scene()).scale(ball->transform(), targetBallPrb.localScale, 0.3f);
  co_await engine::wait(0.3f);
  // If the ball was destroyed while growing, targetBall and currentTargetNum keep their earlier
  // values.
  if (!ball) co_return;
  if (TextManager* labels = TextManager::Instance.get()) labels->generateText(target, *ball);
  currentTargetNum = target;
  targetBall = ball;
}

engine::Sequence PlayController::_generateFirstBall(float yAngle) {
  // Together with the 0.3 s of growth below, this makes the full second before the ball can be
  // shot.
  co_await engine::wait(0.7f);
  // Asked after the wait, because the target may have been built during it.
  if (GlobalSetting::isAchievement) co_return;
  engine::GameObject* created = getRandomBallByProb();
  if (!created) co_return;
  engine::Ref<Ball> ball = created->get_component<Ball>();
  if (!ball) {
    engine::Log::error("PlayController: ball template without a Ball");
    scene().destroy(*created);
    co_return;
  }
  ball->state = BallState::START;
  // Holds the ball at the birth place; shoot loosens the freeze before applying the impulse.
  if (auto* body = created->get_component<engine::Rigidbody>()) body->set_freeze(engine::Freeze::Position);
  engine::Transform& transform = created->transform();
  // Multiplied onto the existing rotation, so the template's own orientation is kept under the aim
  // angle.
  transform.set_local_rotation(transform.local_rotation() *
                               engine::quat_from_euler(glm::vec3(0.0f, yAngle, 0.0f)));
  if (const BallTemplate* prefab = templateAt(getCurrentNumIndex(ball->num)))
    engine::TweenManager::of(scene()).scale(transform, prefab->localScale, 0.3f);
  co_await engine::wait(0.3f);
  // A ball removed or marked for destruction while growing is dropped here: it never becomes the
  // current ball and costs nothing from the supply.
  if (!ball || ball->isDestroy) co_return;
  if (TextManager* labels = TextManager::Instance.get()) labels->generateBirthBallText(ball->game_object());
  // From here on the ball can be aimed. It joins allBalls before the save at the end, so that the
  // saved game includes it.
  currentBall = &ball->game_object();
  allBalls.push_back(ball.get());
  canPlayBallNum -= 1;
  showBallNum();
  cacheGameData();
}

void PlayController::loseGame() {
  GlobalSetting::trackMLP(MLPKEY::mlp_game_over, false, progressParameters(level));
  if (AudioManager* audio = AudioManager::Instance.get()) audio->playFailClip();
  if (UIManager* ui = UIManager::Instance.get()) {
    ui->showLoseScores(score, engine::Prefs::current().get_int("maxScore"));
    ui->playLoseNormalPanelShow();
  }
}

void PlayController::vibrate() {
  const double now = scene().clock().time();
  // The first request passes because no time is stored yet. A dropped request leaves the stored
  // time alone: of requests at 0, 0.125 and 0.25 s, the first and third vibrate.
  if (lastVibrateTime_ && now - *lastVibrateTime_ < kVibrateGap) return;
  lastVibrateTime_ = now;
  vibrator_->vibrate(kVibrateMillis);
}

void PlayController::setVibrator(std::unique_ptr<Vibrator> device) {
  // A null device is ignored, so vibrator_ keeps a valid object and vibrate can use it without a
  // check.
  if (device) vibrator_ = std::move(device);
}

void PlayController::showBallNum() const {
  // The count goes to -1 when the last ball is taken, which is how a loss is noticed: none are left.
  if (ballNumText) ballNumText->set_text(std::to_string(std::max(canPlayBallNum, 0)));
}

void PlayController::showScore() const {
  if (scoreText) scoreText->set_text(std::to_string(score));
}

KavoGames::Tracking::TrackParameters PlayController::progressParameters(int levelParameter) const {
  // Values are sent as text. The best score is read from the preferences, as the controller holds
  // no copy of it.
  return {
      {"level", std::to_string(levelParameter)},
      {"target_num", std::to_string(currentTargetNum)},
      {"score", std::to_string(score)},
      {"max_score", std::to_string(engine::Prefs::current().get_int("maxScore"))},
      {"shootTimes", std::to_string(currentLevelShootCount)},
      {"totalTimes", std::to_string(totalShootNum)},
  };
}
