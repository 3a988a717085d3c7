/*
 * Passes every panel call through record, which logs it and adds it to the history. Calls that
 * also switch a panel then go through show, which sets that object's active state, so the record
 * is made before the change.
 */
#include "game/ui_manager.h"

#include <utility>

#include "engine/log/log.h"

void UIManager::playLoseNormalPanelShow() {
  record("playLoseNormalPanelShow");
  show(losePanel, true);
}

void UIManager::playStopNormalPanelShow() { record("playStopNormalPanelShow"); }

void UIManager::playLoseNormalPanelHide() {
  record("playLoseNormalPanelHide");
  show(losePanel, false);
}

void UIManager::playStopNormalPanelHide() {
  record("playStopNormalPanelHide");
  show(stopPanel, false);
}

void UIManager::hideContinueBtn() { record("hideContinueBtn"); }
void UIManager::showRedOther() { record("showRedOther"); }
void UIManager::hideRedOther() { record("hideRedOther"); }

void UIManager::playGuideAnim() {
  record("playGuideAnim");
  show(guide, true);
}

void UIManager::stopGuideAnim() {
  record("stopGuideAnim");
  show(guide, false);
}

void UIManager::handlePrivacy() {
  record("handlePrivacy");
  show(privacyCanvas, true);
}

void UIManager::hidePrivacy() {
  record("hidePrivacy");
  show(privacyCanvas, false);
}

void UIManager::linkUser() { record("linkUser"); }

void UIManager::record(std::string call) {
  // The log line is built first, because the move below leaves call with unspecified content.
  engine::Log::message("UIManager." + call);
  calls.push_back(std::move(call));
}

// An empty reference is skipped, so a scene without that panel still gets its calls recorded.
void UIManager::show(const engine::Ref<engine::GameObject>& panel, bool visible) {
  if (engine::GameObject* object = panel.get()) object->set_active(visible);
}
