/*
 * Sends milestone events, preloads ads and resets the play flags, all on class-wide state without
 * an instance. A milestone passes the configuration switch, then the once-only mark, then the
 * tracking manager, and a standard exception on that path ends in the log. The preload differs: it
 * logs a failure and passes the exception on to its caller.
 */
#include "game/play/global_setting.h"

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "framework/ad/ad_manager.h"
#include "framework/config/config_manager.h"
#include "framework/config/game_config.h"
#include "framework/tracking/data_tracking_manager.h"

void GlobalSetting::trackMLP(MLPKEY key, bool isNew, std::optional<EventParameters> parameters) {
  try {
    const std::string name(mlpKeyName(key));
    const std::shared_ptr<const GameConfig> config =
        KavoGames::Config::ConfigManager<GameConfig>::Instance().GetConfig();
    if (!config) throw std::runtime_error("no game configuration");
    // Asked before the mark is touched, so a milestone met while the switch is off can still be
    // sent as new later.
    if (!config->OpenMLP) return;
    if (isNew) {
      engine::Prefs& prefs = engine::Prefs::current();
      if (prefs.get_int(name, 0) == 1) return;
      // Marked before sending, so a failed send is not repeated by a later call.
      prefs.set_int(name, 1);
    }
    KavoGames::Tracking::DataTrackingManager* tracking = KavoGames::Tracking::DataTrackingManager::Instance();
    if (!tracking) throw std::runtime_error("no tracking manager");
    tracking->trackEvent(name, std::move(parameters), std::nullopt);
  } catch (const std::exception& e) {
    engine::Log::error("=========trackMLPError============");
    engine::Log::message(std::string("trackMLP: ") + e.what());
  }
}

void GlobalSetting::preloadAD() {
  ++preloadCount;
  // Before the start-up wiring made the ad manager there is no adapter to preload with.
  if (!KavoGames::ad::AdManager::IsInstantiated()) return;
  try {
    if (KavoGames::ad::AdManager* ads = KavoGames::ad::AdManager::Instance()) ads->preloadAd(false);
  } catch (...) {
    engine::Log::error("==preloadADIngoreReady===Error");
    throw;
  }
}

void GlobalSetting::resetFlags() noexcept {
  isAchievement = false;
  isStopOperation = false;
  isLose = false;
  isInCombo = false;
}
