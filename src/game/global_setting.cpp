#include "game/global_setting.h"

#include <string>
#include <utility>

#include "engine/log/log.h"

void GlobalSetting::trackMLP(MLPKEY key, bool isNew, std::optional<EventParameters> parameters) {
  engine::Log::message("GlobalSetting.trackMLP " + std::string(mlpKeyName(key)) + (isNew ? " new" : ""));
  mlpCalls.push_back(MlpCall{key, isNew, std::move(parameters)});
}

void GlobalSetting::preloadAD() {
  engine::Log::message("GlobalSetting.preloadAD");
  ++preloadCount;
}

void GlobalSetting::resetFlags() noexcept {
  isAchievement = false;
  isStopOperation = false;
  isLose = false;
  isInCombo = false;
}
