/*
 * Answers the configuration interface straight from the record's public fields. Nothing is cached,
 * clamped or checked, so a getter reports whatever the field holds at that moment, including an
 * out-of-range number.
 */
#include "framework/config/default_game_config.h"

namespace KavoGames::Config {

// The reference points into this record and must not outlive it. ConfigManager::ParseConfig
// therefore copies the label, because the shared pointer it reads through is a temporary that ends
// with the statement.
const std::string& DefaultGameConfig::getUserLabel() const { return userLabel; }
std::int32_t DefaultGameConfig::getLabelRatio() const { return labelRatio; }
std::int32_t DefaultGameConfig::getAdLoadInterval() const { return adLoadInterval; }
bool DefaultGameConfig::shouldPreloadAdBeforeShow() const { return preloadAdBeforeShow; }
bool DefaultGameConfig::shouldPreloadAdAfterClose() const { return preloadAdAfterClose; }
bool DefaultGameConfig::shouldPreLoadBeforeCheck() const { return preloadBeforeCheck; }
bool DefaultGameConfig::shouldOpenErrorReport() const { return openErrorReport; }
bool DefaultGameConfig::shouldOpenDataTracker() const { return openDataTracker; }
bool DefaultGameConfig::shouldOpenDataTrackerBase() const { return openDataTrackerBase; }
bool DefaultGameConfig::shouldOpenThinkingDataTracker() const { return openThinkingDataTracker; }
bool DefaultGameConfig::shouldOpenADManualLoad() const { return openManualADLoad; }
bool DefaultGameConfig::getShowAtadInfoParameters() const { return showAtadInfoParameters; }
const std::vector<std::string>& DefaultGameConfig::getAtadInfoParameters() const { return atadInfoParameters; }
std::int32_t DefaultGameConfig::getReenterAdTime() const { return ReenterAdTime; }

}  // namespace KavoGames::Config
