#include "game/screens/ui_manager.h"

#include <string>
#include <utility>

#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween_manager.h"
#include "framework/config/app_config.h"
#include "framework/config/config_manager.h"
#include "framework/config/game_config.h"
#include "framework/config/settings.h"
#include "game/screens/game_texts.h"

namespace {

constexpr float kGuideSwingSeconds = 2.0f;

void setShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* target = object.get()) target->set_active(shown);
}

// Where the lower-left corner of `layout` sits from its lower-left anchor.
glm::vec2 offsetMin(engine::RectLayout& layout) {
  return layout.anchored_position() - layout.size_delta() * layout.pivot();
}

}  // namespace

void UIManager::playLoseNormalPanelShow() {
  record("playLoseNormalPanelShow");
  setShown(losePanel, true);
  if (engine::GameObject* content = losePanelAnimObj.get()) popIn(*content);
}

void UIManager::showLoseScores(int score, int best) {
  const GameTexts& texts = gameTexts();
  if (engine::Text* line = loseScore.get()) line->set_text(texts.score + " " + std::to_string(score));
  if (engine::Text* line = loseBest.get()) line->set_text(texts.bestScore + " " + std::to_string(best));
}

void UIManager::playStopNormalPanelShow() {
  record("playStopNormalPanelShow");
  if (engine::Text* line = stopVersionInfo.get()) {
    const auto& app = KavoGames::BuildTools::Config::AppConfig::Instance();
    line->set_text(versionLine(gameTexts(), app.channelID, app.version));
  }
  // The game stands still under the stop panel: its physics, timed waits and tweens follow game time.
  scene().clock().set_time_scale(0.0);
  if (engine::GameObject* content = stopPanelAnimObj.get()) popIn(*content);
}

void UIManager::popIn(engine::GameObject& content) {
  auto& tweens = engine::TweenManager::of(scene());
  tweens.kill_target(content.life());
  content.transform().set_local_scale(glm::vec3(0.0f));
  // Panels pop on real time, so that they move while the game stands still.
  tweens.scale(content.transform(), glm::vec3(1.0f), normalDelay)
      .set_ease(ShowCurve)
      .set_link(content.life())
      .set_realtime();
}

void UIManager::playLoseNormalPanelHide() {
  record("playLoseNormalPanelHide");
  start_sequence(_hideLosePanel());
}

void UIManager::playStopNormalPanelHide() {
  record("playStopNormalPanelHide");
  scene().clock().set_time_scale(1.0);
  start_sequence(_hideStopPanel());
}

engine::Sequence UIManager::_hideLosePanel() { return popOut(losePanel, losePanelAnimObj); }

engine::Sequence UIManager::_hideStopPanel() { return popOut(stopPanel, stopPanelAnimObj); }

engine::Sequence UIManager::popOut(engine::Ref<engine::GameObject> panel, engine::Ref<engine::GameObject> content) {
  if (engine::GameObject* node = content.get()) {
    auto& tweens = engine::TweenManager::of(scene());
    tweens.kill_target(node->life());
    node->transform().set_local_scale(glm::vec3(1.0f));
    tweens.scale(node->transform(), glm::vec3(0.0f), normalDelay)
        .set_ease(HideCurve)
        .set_link(node->life())
        .set_realtime();
  }
  co_await engine::wait_realtime(normalDelay);
  setShown(panel, false);
}

void UIManager::hideContinueBtn() {
  record("hideContinueBtn");
  engine::Button* button = levelContinueBtn.get();
  if (!button) return;
  button->game_object().set_active(false);
  // A newer panel opening restarts the delay.
  stop_sequence(continueBtnSequence_);
  continueBtnSequence_ = start_sequence(showContinueBtnLater(
      KavoGames::Config::ConfigManager<GameConfig>::Instance().GetConfig()->continueButtonDelayTime));
}

engine::Sequence UIManager::showContinueBtnLater(int seconds) {
  co_await engine::wait_realtime(static_cast<float>(seconds));
  if (engine::Button* button = levelContinueBtn.get()) button->game_object().set_active(true);
}

void UIManager::showRedOther() {
  record("showRedOther");
  engine::RectLayout* corner = redOther.get();
  if (!corner) return;
  if (!redOtherBase_) redOtherBase_ = corner->anchored_position();
  glm::vec2 position = calcRedPacketFix ? calcRedPacketFix() : *redOtherBase_;
  if (engine::RectLayout* button = redpacket.get()) {
    const glm::vec2 offset = offsetMin(*button);
    position += glm::vec2(offset.x, -offset.y);
  }
  corner->set_anchored_position(position);
  if (engine::RectLayout* stop = stopBtn.get()) stop->set_anchored_position({-position.x, position.y});
  corner->game_object().set_active(true);
}

void UIManager::hideRedOther() {
  record("hideRedOther");
  if (engine::RectLayout* corner = redOther.get()) corner->game_object().set_active(false);
}

void UIManager::playGuideAnim() {
  record("playGuideAnim");
  engine::GameObject* hand = guide.get();
  if (!hand) return;
  hand->set_active(true);
  if (!hand->active_in_hierarchy()) return;
  auto* layout = hand->get_component<engine::RectLayout>();
  const float x = layout ? layout->anchored_position().x : hand->transform().local_position().x;
  auto& tweens = engine::TweenManager::of(scene());
  guideAnim_.kill();
  guideAnim_ = tweens.sequence()
                   .append(tweens.move_local_x(hand->transform(), -x, kGuideSwingSeconds))
                   .append(tweens.move_local_x(hand->transform(), x, kGuideSwingSeconds))
                   .set_loops(-1)
                   .set_link(hand->life());
}

void UIManager::stopGuideAnim() {
  // Aiming calls this on every held frame: only hiding a shown guide is recorded.
  engine::GameObject* hand = guide.get();
  if (!hand || !hand->active_self()) return;
  record("stopGuideAnim");
  hand->set_active(false);
}

void UIManager::handlePrivacy() {
  record("handlePrivacy");
  setShown(privacyCanvas, true);
  if (engine::Text* text = privacyText.get()) text->set_text(gameTexts().privacyText);
}

void UIManager::hidePrivacy() {
  record("hidePrivacy");
  start_sequence(hidePrivacyNextFrame());
}

engine::Sequence UIManager::hidePrivacyNextFrame() {
  co_await engine::next_frame();
  setShown(privacyCanvas, false);
}

void UIManager::linkUser() {
  record("linkUser");
  static_cast<void>(engine::open_in_browser(KavoGames::Config::Settings::Instance().privacyPolicyUrl, urlLauncher));
}

void UIManager::record(std::string call) {
  engine::Log::message("UIManager." + call);
  calls.push(std::move(call));
}
