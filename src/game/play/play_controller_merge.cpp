// The merge of two equal balls: size, number, count, red-packet trigger, score, combo and the
// recognition of the built target.

#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene.h"
#include "framework/config/config_manager.h"
#include "framework/config/game_config.h"
#include "framework/tracking/data_tracking_manager.h"
#include "game/ball/ball.h"
#include "game/ball/ball_ladder.h"
#include "game/effects/audio_manager.h"
#include "game/effects/effect_controller.h"
#include "game/play/global_setting.h"
#include "game/play/play_controller.h"
#include "game/redpacket/red_packet_check.h"
#include "game/screens/text_manager.h"

namespace {

// Turns the surviving ball of a merge into the next number and settles everything that follows
// from it. updatePassiveObj() runs the whole chain: look and number first, then the counters and
// score, the effects, the player level, and last the test for the target. Reaching the target
// hands control to targetBuilt(), which blocks shooting and starts the end sequence that later
// lifts the block. checkCombo() works beside this chain, reading the comboBalls that merges append
// and leaving a flag for the next merge.
constexpr float kPulseGrowth = 1.3f;
// Length of one half of the pulse: growing and shrinking back take 0.4 seconds together.
constexpr float kPulseTime = 0.2f;

/// The template index `index` kept within the templates there are, so that a number past the
/// window still gets the largest size rather than none.
int clampedIndex(int index, std::size_t count) {
  // The count must not be zero, which updatePassiveObj() ensures before calling. With 11
  // templates, index 12 becomes 10 and index -2 becomes 0.
  const int last = static_cast<int>(count) - 1;
  if (index <= last && index >= 0) return index;
  engine::Log::warning("PlayController: template index " + std::to_string(index) + " outside 0.." +
                       std::to_string(last));
  return index < 0 ? 0 : last;
}

// The colour a ball wears, for the effects that match it.
glm::vec4 colourOf(const std::vector<engine::Material>& looks) {
  return looks.empty() ? glm::vec4(1.0f) : looks.front().color;
}

}  // namespace

void PlayController::updatePassiveObj(engine::GameObject& passive, std::int64_t newNum) {
  Ball* ball = passive.get_component<Ball>();
  if (!ball || balls.empty()) {
    engine::Log::error("PlayController.updatePassiveObj: no Ball or no templates");
    return;
  }
  const BallTemplate& prefab =
      balls[static_cast<std::size_t>(clampedIndex(getCurrentNumIndex(newNum), balls.size()))];
  if (auto* body = passive.get_component<engine::Rigidbody>()) body->set_mass(prefab.mass);
  applyTemplateSize(passive, prefab);
  setMaterials(passive, getMaterialByNum(newNum));

  ball->num = newNum;
  ball->state = BallState::NEW;
  ball->canCompound = true;
  if (TextManager* labels = TextManager::Instance.get()) labels->updateText(passive, newNum);

  // Each merge gives one playable ball back.
  canPlayBallNum += 1;
  showBallNum();

  mergeCount += 1;
  engine::Log::message("合成次数" + std::to_string(mergeCount));

  engine::Prefs& prefs = engine::Prefs::current();
  const auto config = KavoGames::Config::ConfigManager<GameConfig>::Instance().GetConfig();
  if (config->switchMerge) {
    // Only the presence of the key matters, not its value: until it exists, the threshold for the
    // first showing applies.
    const int threshold = prefs.has_key("First_Red_Show") ? config->mergeCountTriggerRedEnvelope
                                                          : config->firstShowRedEnvelopeNeedMergeCount;
    // Merges are counted even while the switch is off, so the count may already be past the
    // threshold when it is first compared.
    if (mergeCount >= threshold) {
      checkRedPacket();
      mergeCount = 0;
    }
  }

  // Bigger results pay more: merging into 8, which is 2 to the power 3, adds 2 points, and merging
  // into 4 adds 1.
  score += ladder::exponentOf(newNum) - 1;
  prefs.set_int("Score", score);
  showScore();
  if (score >= prefs.get_int("maxScore")) {
    prefs.set_int("maxScore", score);
    if (maxScoreText) maxScoreText->set_text(std::to_string(score));
  }

  if (AudioManager* audio = AudioManager::Instance.get()) audio->playMergeClip();
  vibrate();

  comboBalls.emplace_back(&passive);
  // A combo announced since the last merge suppresses this one pulse; clearing the flag afterwards
  // lets the next merge pulse again.
  if (!GlobalSetting::isInCombo) start_sequence(_playMergeBallAnim(ball));
  GlobalSetting::isInCombo = false;

  if (EffectController* effects = EffectController::Instance.get()) {
    effects->playMergeEffect(passive.transform().position());
    effects->playMergeBurst(passive.transform().position(), colourOf(getMaterialByNum(newNum)),
                            passive.transform().lossy_scale().x);
  }
  // Comes after the score is stored, because a level-up shows the score and reports it together
  // with maxScore.
  handleLevelSlider();

  if (newNum == currentTargetNum) targetBuilt(passive);
}

void PlayController::targetBuilt(engine::GameObject& passive) {
  engine::Log::message("任务达成");
  GlobalSetting::preloadAD();
  if (auto* tracking = KavoGames::Tracking::DataTrackingManager::Instance())
    tracking->trackEvent("FinishTarget", progressParameters(currentPlayerLevel), std::nullopt);
  GlobalSetting::isAchievement = true;
  // Stays set until _playEndAnimation() has finished, so no shot falls into the level change.
  GlobalSetting::isStopOperation = true;
  if (EffectController* effects = EffectController::Instance.get()) {
    effects->playWinEffect(worldPositionOf(winLeft));
    effects->playWinEffect(worldPositionOf(winRight));
  }
  // With currentBall emptied here, the end sequence knows it has to bring a new first ball.
  removeWaitingBall();
  // Physics must not pull at the ball while the end sequence flies it to the target slot.
  if (auto* body = passive.get_component<engine::Rigidbody>()) body->set_freeze(engine::Freeze::All);
  flyingBall_ = &passive;
  // The handle is kept because levelChanging() asks whether this very sequence still runs.
  endSequence_ = start_sequence(_playEndAnimation(&passive));
  currentLevelShootCount = 0;
  engine::Prefs::current().set_int("currentLevelShootCount", 0);
}

void PlayController::removeWaitingBall() {
  engine::GameObject* waiting = currentBall.get();
  if (!waiting) return;
  engine::Log::message("当前有球");
  if (TextManager* labels = TextManager::Instance.get()) labels->destoryText(*waiting);
  // Has to precede the destroy, while the Ball can still be passed by reference.
  if (const Ball* ball = waiting->get_component<Ball>()) RemoveBall(*ball);
  scene().destroy(*waiting);
  currentBall = nullptr;
}

void PlayController::checkCombo() {
  const int n = static_cast<int>(comboBalls.size());
  // Each combo size is announced once: two balls trigger it, a repeated call with two stays
  // silent, and a third ball triggers it again.
  if (n <= 1 || oldComboNum >= n) return;
  oldComboNum = n;
  if (AudioManager* audio = AudioManager::Instance.get()) audio->playComboClip();
  GlobalSetting::isInCombo = true;
  if (EffectController* effects = EffectController::Instance.get())
    effects->playComboEffect(worldPositionOf(comboBalls.back()), n);
}

engine::Sequence PlayController::_playMergeBallAnim(engine::Ref<Ball> passive) {
  // The resting size is read before growth starts, so the way back ends exactly there. The ball
  // must be alive on entry.
  const glm::vec3 scale = passive->transform().local_scale();
  passive->DoScale(kPulseGrowth * scale, kPulseTime);
  co_await engine::wait(kPulseTime);
  // The ball may have been destroyed during the wait.
  if (!passive) co_return;
  passive->DoScale(scale, kPulseTime);
  co_await engine::wait(kPulseTime);
}

void PlayController::applyTemplateSize(engine::GameObject& ball, const BallTemplate& prefab) {
  engine::Transform& transform = ball.transform();
  const glm::vec3 at = transform.position();
  // Only the height follows the new size; x and z stay, so the ball keeps its spot on the table.
  transform.set_position(glm::vec3(at.x, prefab.worldHeight(), at.z));
  transform.set_local_scale(prefab.localScale);
}
