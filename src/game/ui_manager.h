#pragma once
// The game panels, the aiming guide and the privacy prompt. Until their animations arrive, each
// call is logged and recorded and shows or hides the panel object the scene gives it.

#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/life.h"
#include "game/game_instance.h"

class UIManager : public GameInstance<UIManager> {
 public:
  engine::Ref<engine::GameObject> losePanel;
  engine::Ref<engine::GameObject> stopPanel;
  engine::Ref<engine::GameObject> guide;
  engine::Ref<engine::GameObject> privacyCanvas;
  /// Every call by its name, oldest first.
  std::vector<std::string> calls;

  void playLoseNormalPanelShow();
  void playStopNormalPanelShow();
  void playLoseNormalPanelHide();
  void playStopNormalPanelHide();
  void hideContinueBtn();
  void showRedOther();
  void hideRedOther();
  void playGuideAnim();
  void stopGuideAnim();
  void handlePrivacy();
  void hidePrivacy();
  void linkUser();

 private:
  void record(std::string call);
  static void show(const engine::Ref<engine::GameObject>& panel, bool visible);
};
