/*
 * Keeps the common settings as public fields with built-in defaults, so a freshly constructed
 * record is usable before any text has been read. The virtual getters expose those fields to code
 * that knows only the interface, while record_fields pairs each field with its key for code that
 * handles records generically. A new setting needs both a member and an entry in that list, or no
 * key leads to it.
 */
#pragma once
// The base of every game configuration variant: its label and weight, ad preload policy and the
// analytics switches.

#include "framework/config/i_game_config.h"
#include "framework/config/record_field.h"

#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace KavoGames::Config {

class DefaultGameConfig : public IGameConfig {
 public:
  // GameConfigGroup compares this exactly, case included, with the label stored in the
  // preferences; among variants sharing a label the first one wins.
  std::string userLabel = "UserA";
  // Share of the 0..99 draw, added up in list order. With weights 30 and 70 a draw of 29 picks the
  // first variant and 45 the second, since 45 is not below 30 but is below 100.
  std::int32_t labelRatio = 100;
  std::int32_t adLoadInterval = 4;
  bool preloadAdBeforeShow = false;
  bool preloadAdAfterClose = false;
  bool preloadBeforeCheck = false;
  bool openErrorReport = false;
  bool openDataTracker = false;
  bool openDataTrackerBase = false;
  bool openThinkingDataTracker = false;
  bool openManualADLoad = false;
  std::vector<std::string> atadInfoParameters;
  bool showAtadInfoParameters = false;
  std::int32_t ReenterAdTime = 3;

  /// IGameConfig: each returns the field of the same meaning.
  [[nodiscard]] const std::string& getUserLabel() const override;
  [[nodiscard]] std::int32_t getLabelRatio() const override;
  [[nodiscard]] std::int32_t getAdLoadInterval() const override;
  [[nodiscard]] bool shouldPreloadAdBeforeShow() const override;
  [[nodiscard]] bool shouldPreloadAdAfterClose() const override;
  [[nodiscard]] bool shouldPreLoadBeforeCheck() const override;
  [[nodiscard]] bool shouldOpenErrorReport() const override;
  [[nodiscard]] bool shouldOpenDataTracker() const override;
  [[nodiscard]] bool shouldOpenDataTrackerBase() const override;
  [[nodiscard]] bool shouldOpenThinkingDataTracker() const override;
  [[nodiscard]] bool shouldOpenADManualLoad() const override;
  [[nodiscard]] bool getShowAtadInfoParameters() const override;
  [[nodiscard]] const std::vector<std::string>& getAtadInfoParameters() const override;
  [[nodiscard]] std::int32_t getReenterAdTime() const override;
};

// The empty tag selects the overload by exact type without building a record. Tags of derived
// records do not convert to this one, so a derived record needs its own overload.
constexpr auto record_fields(std::type_identity<DefaultGameConfig>) {
  using C = DefaultGameConfig;
  return std::tuple{
      field("userLabel", &C::userLabel),
      field("labelRatio", &C::labelRatio),
      field("adLoadInterval", &C::adLoadInterval),
      field("preloadAdBeforeShow", &C::preloadAdBeforeShow),
      field("preloadAdAfterClose", &C::preloadAdAfterClose),
      field("preloadBeforeCheck", &C::preloadBeforeCheck),
      field("openErrorReport", &C::openErrorReport),
      field("openDataTracker", &C::openDataTracker),
      field("openDataTrackerBase", &C::openDataTrackerBase),
      field("openThinkingDataTracker", &C::openThinkingDataTracker),
      field("openManualADLoad", &C::openManualADLoad),
      field("atadInfoParameters", &C::atadInfoParameters),
      field("showAtadInfoParameters", &C::showAtadInfoParameters),
      field("ReenterAdTime", &C::ReenterAdTime),
  };
}

}  // namespace KavoGames::Config
