/*
 * Keeps tracking calls and preload requests on record, and passes preloads to the ad manager once
 * one exists.
 */
#include "game/global_setting.h"

#include <string>
#include <utility>

#include "engine/log/log.h"
#include "framework/ad/ad_manager.h"

void GlobalSetting::trackMLP(MLPKEY key, bool isNew, std::optional<EventParameters> parameters) {
  engine::Log::message("GlobalSetting.trackMLP " + std::string(mlpKeyName(key)) + (isNew ? " new" : ""));
  mlpCalls.push_back(MlpCall{key, isNew, std::move(parameters)});
}

void GlobalSetting::preloadAD() {
  // Counted before the early return, so requests made without an ad manager count too.
  ++preloadCount;
  // Before the start-up wiring made the ad manager there is no adapter to preload with.
  if (!KavoGames::ad::AdManager::IsInstantiated()) return;
  try {
    if (KavoGames::ad::AdManager* ads = KavoGames::ad::AdManager::Instance()) ads->preloadAd(false);
  } catch (...) {
    // Logs the failure, then rethrows it so that the caller still has to handle it.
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
