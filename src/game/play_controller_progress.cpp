// The play controller's player progression and attribution: the progression calls are logged, the
// player level is read, and attribution goes to the OPPO conversion check.

#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "framework/utils/oppo_ocpx_plugin.h"
#include "game/play_controller.h"

void PlayController::readPlayerLevel() {
  const int stored = engine::Prefs::current().get_int("currentPlayerLevel");
  currentPlayerLevel = stored > 0 ? stored : 1;
}

void PlayController::handleLevelSlider() { engine::Log::message("PlayController.handleLevelSlider"); }

void PlayController::changeTableAndCameraByCache() {
  engine::Log::message("PlayController.changeTableAndCameraByCache");
}

void PlayController::oppoOcpxVerify(int dataType) { Plugins::Android::OppoOcpxPlugin::VerifyConversion(dataType); }
