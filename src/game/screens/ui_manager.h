#pragma once
// The game panels and prompts: the lose and stop panels with their pop-in and pop-out, the
// level-up panel's delayed continue button, the red-packet corner, the aiming guide and the
// privacy prompt with its link to the privacy page.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/log/bounded_record.h"
#include "engine/scene/game_object.h"
#include "engine/scene/life.h"
#include "engine/system/browser.h"
#include "engine/tween/ease_curve.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/text.h"
#include "game/game_instance.h"

class UIManager : public GameInstance<UIManager> {
 public:
  engine::Ref<engine::GameObject> losePanel;
  engine::Ref<engine::GameObject> losePanelAnimObj;
  engine::Ref<engine::GameObject> stopPanel;
  engine::Ref<engine::GameObject> stopPanelAnimObj;
  /// Seconds of every panel pop.
  float normalDelay = 0.45f;
  engine::EaseCurve ShowCurve;
  engine::EaseCurve HideCurve;
  engine::Ref<engine::Button> levelContinueBtn;
  engine::Ref<engine::RectLayout> redOther;
  engine::Ref<engine::RectLayout> redpacket;
  engine::Ref<engine::RectLayout> stopBtn;
  engine::Ref<engine::GameObject> guide;
  engine::Ref<engine::GameObject> privacyCanvas;
  engine::Ref<engine::Text> privacyText;
  engine::Ref<engine::Text> stopVersionInfo;
  /// The lose card's score and best-score lines.
  engine::Ref<engine::Text> loseScore;
  engine::Ref<engine::Text> loseBest;

  /// The red-packet corner's base position (the red-packet placement's calcRedPacketFix); unset,
  /// the position the scene gave the corner.
  std::function<glm::vec2()> calcRedPacketFix;
  /// Starts the browser for linkUser.
  engine::ProgramLauncher urlLauncher = engine::spawn_program;
  /// The recent calls by name, oldest first.
  engine::BoundedRecord<std::string> calls;

  void playLoseNormalPanelShow();
  /// Writes the lost game's score and the best score on the lose card.
  void showLoseScores(int score, int best);
  /// Pops the stop panel in and stops game time; the caller makes the panel visible first.
  void playStopNormalPanelShow();
  void playLoseNormalPanelHide();
  /// Lets game time run again and pops the stop panel out.
  void playStopNormalPanelHide();
  /// Pops the lose panel out, then hides it.
  engine::Sequence _hideLosePanel();
  /// Pops the stop panel out, then hides it.
  engine::Sequence _hideStopPanel();
  /// Hides the level-up panel's continue button for the configured delay (real seconds).
  void hideContinueBtn();
  void showRedOther();
  void hideRedOther();
  /// Shows the hand and swings it left and right for as long as it lives.
  void playGuideAnim();
  /// Hides the hand if it shows.
  void stopGuideAnim();
  /// Shows the privacy prompt with its text.
  void handlePrivacy();
  /// Hides the privacy prompt in the next frame.
  void hidePrivacy();
  /// Opens the privacy page in the system browser.
  void linkUser();

 private:
  void record(std::string call);
  void popIn(engine::GameObject& content);
  engine::Sequence popOut(engine::Ref<engine::GameObject> panel, engine::Ref<engine::GameObject> content);
  engine::Sequence showContinueBtnLater(int seconds);
  engine::Sequence hidePrivacyNextFrame();

  std::optional<glm::vec2> redOtherBase_;
  engine::SequenceId continueBtnSequence_ = 0;
  engine::TweenSequence guideAnim_;
};
