// The level-up panel of the player level: its opening with the delayed continue button and the
// native ad, and the continue that changes the theme and closes it.

#include <string>

#include "engine/log/log.h"
#include "framework/ad/ad_manager.h"
#include "framework/ad/i_ad_adapter.h"
#include "game/effects/audio_manager.h"
#include "game/play/play_controller.h"
#include "game/screens/panel_animation.h"
#include "game/screens/ui_manager.h"

namespace {

constexpr float kLevelHideSeconds = 0.5f;

void playPanelAnimation(engine::GameObject& panel, const std::string& name) {
  if (auto* animation = panel.get_component<PanelAnimation>())
    static_cast<void>(animation->Play(name));
  else
    engine::Log::error("PlayController: the level panel has no PanelAnimation for " + name);
}

void setShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* target = object.get()) target->set_active(shown);
}

// Runs on the panel itself, so that nothing the controller stops can leave the panel open.
engine::Sequence hideLevelPanelLater(engine::Ref<engine::GameObject> panel, engine::Ref<engine::GameObject> frame) {
  co_await engine::wait(kLevelHideSeconds);
  setShown(panel, false);
  setShown(frame, false);
}

// Where no network draws the native ad (the debug one, or none), the frame shows the test card.
bool drawsNoNativeAd(const KavoGames::ad::AdManager* ads) {
  const KavoGames::ad::IAdAdapter* adapter = ads ? ads->adapter() : nullptr;
  return !adapter || !adapter->drawsNative();
}

}  // namespace

void PlayController::showUpgrade(int forLevel) {
  engine::GameObject* panel = levelPanel.get();
  if (!panel) {
    engine::Log::error("PlayController.showUpgrade: no level panel");
    return;
  }
  levelPanelHiding_ = false;
  panel->set_active(true);
  if (UIManager* ui = UIManager::Instance.get()) ui->hideContinueBtn();
  playPanelAnimation(*panel, "LevelAnimation1");
  setShown(nativeAd, true);
  if (AudioManager* audio = AudioManager::Instance.get()) audio->playCompleteGoalClip();
  if (levelDataText) levelDataText->set_text(std::to_string(forLevel));
  if (levelScoreText) levelScoreText->set_text(std::to_string(score));
  auto* ads = KavoGames::ad::AdManager::Instance();
  setShown(testAdCard, drawsNoNativeAd(ads));
  if (engine::GameObject* rect = nativeImage.get())
    if (ads) ads->showNative(*rect, 0, 0, "level_native", nullptr);
}

void PlayController::continueGame() {
  engine::GameObject* panel = levelPanel.get();
  // A second tap while the panel hides would draw a second theme.
  if (levelPanelHiding_ || !panel || !panel->active_self()) return;
  levelPanelHiding_ = true;
  if (AudioManager* audio = AudioManager::Instance.get()) audio->playButtonClip();
  changeTableAndBG();
  playPanelAnimation(*panel, "LevelHide");
  auto* animation = panel->get_component<PanelAnimation>();
  engine::Component& host = animation ? static_cast<engine::Component&>(*animation) : *this;
  host.start_sequence(hideLevelPanelLater(panel, nativeAd));
  if (auto* ads = KavoGames::ad::AdManager::Instance()) ads->hideNative();
}
