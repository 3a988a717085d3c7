/*
 * Reads the running game into ordered JSON and into a one-line progress text, without changing
 * anything. The JSON keeps keys in the order they are added, so dumps can be compared line by
 * line. Red-packet and wheel state come from their own snapshot functions.
 */
#include "game/game_snapshot.h"

#include <cmath>

#include "engine/scene/game_object.h"
#include "game/ball/ball.h"
#include "game/ball/ball_state.h"
#include "game/game_scene.h"
#include "game/play/global_setting.h"
#include "game/play/play_controller.h"
#include "game/redpacket/red_packet_snapshot.h"
#include "game/screens/ui_manager.h"
#include "game/wheel/wheel_snapshot.h"

namespace {

// Positions are written to a tenth of a millimetre: enough to place a ball, short to read.
double rounded(float value) { return std::round(static_cast<double>(value) * 1e4) / 1e4; }

// Coordinates are widened to double before rounding, because a float 0.1 would otherwise print as
// 0.10000000149. For example, 1.23456 becomes 1.2346.
nlohmann::ordered_json ball_entry(const Ball& ball) {
  const glm::vec3 p = ball.transform().position();
  nlohmann::ordered_json entry;
  entry["num"] = ball.num;
  entry["state"] = std::string(ballStateName(ball.state));
  entry["position"] = {rounded(p.x), rounded(p.y), rounded(p.z)};
  return entry;
}

// A panel that does not exist counts as hidden, so the snapshot also works when one was never
// assigned.
bool shown(const engine::GameObject* panel) { return panel && panel->active_self(); }

}  // namespace

void add_game_snapshot(nlohmann::ordered_json& out, const GameScene& game) {
  const PlayController& controller = game.playController;
  out["level"] = controller.level;
  out["currentTargetNum"] = controller.currentTargetNum;
  out["canPlayBallNum"] = controller.canPlayBallNum;
  out["score"] = controller.score;
  out["isLose"] = GlobalSetting::isLose;
  out["isAchievement"] = GlobalSetting::isAchievement;
  out["isStopOperation"] = GlobalSetting::isStopOperation;
  out["mergeCount"] = controller.mergeCount;
  nlohmann::ordered_json balls = nlohmann::ordered_json::array();
  // Keeps the controller's order and dereferences each entry, so the list must hold no null.
  for (const Ball* ball : controller.allBalls) balls.push_back(ball_entry(*ball));
  out["balls"] = std::move(balls);
  const UIManager& ui = game.uiManager;
  out["panels"] = {{"losePanel", shown(ui.losePanel.get())},
                   {"stopPanel", shown(ui.stopPanel.get())},
                   {"levelPanel", shown(&game.levelPanel)},
                   {"privacyCanvas", shown(ui.privacyCanvas.get())}};
  out["currentPlayerLevel"] = controller.currentPlayerLevel;
  // The casts lose nothing, as the scene sets the slider to whole numbers from 0 to 30. Without a
  // slider both figures are 0, so a reader must not divide by the maximum unchecked.
  out["sliderValue"] = controller.levelSlider ? static_cast<int>(controller.levelSlider->value()) : 0;
  out["sliderMax"] = controller.levelSlider ? static_cast<int>(controller.levelSlider->max_value()) : 0;
  out["theme"] = controller.currentTheme;
  out["redpacket"] = redPacketSnapshot();
  out["wheel"] = wheelSnapshot();
}

std::string game_progress_text(const PlayController& controller) {
  return "level " + std::to_string(controller.level) + " target " +
         std::to_string(controller.currentTargetNum) + " balls " + std::to_string(controller.canPlayBallNum) +
         " score " + std::to_string(controller.score) + " redPacketMerges " +
         std::to_string(controller.mergeCount);
}
