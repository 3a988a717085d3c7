#pragma once
// What the ad manager, the analytics trackers and the variant choice see of a game configuration.

#include <cstdint>
#include <string>
#include <vector>

namespace KavoGames::Config {

class IGameConfig {
 public:
  virtual ~IGameConfig() = default;

  /// Name of this configuration variant.
  [[nodiscard]] virtual const std::string& getUserLabel() const = 0;
  /// Weight of this variant in percent for the random choice.
  [[nodiscard]] virtual std::int32_t getLabelRatio() const = 0;
  /// Seconds between repeated background ad preloads.
  [[nodiscard]] virtual std::int32_t getAdLoadInterval() const = 0;
  /// Ad preload policy switches.
  [[nodiscard]] virtual bool shouldPreloadAdBeforeShow() const = 0;
  [[nodiscard]] virtual bool shouldPreloadAdAfterClose() const = 0;
  [[nodiscard]] virtual bool shouldPreLoadBeforeCheck() const = 0;
  /// HTTP error reports on.
  [[nodiscard]] virtual bool shouldOpenErrorReport() const = 0;
  /// The maker's own event tracker on, and its base events.
  [[nodiscard]] virtual bool shouldOpenDataTracker() const = 0;
  [[nodiscard]] virtual bool shouldOpenDataTrackerBase() const = 0;
  /// False stops the ThinkingData tracker once the remote configuration has arrived.
  [[nodiscard]] virtual bool shouldOpenThinkingDataTracker() const = 0;
  /// Ad manual-load switch.
  [[nodiscard]] virtual bool shouldOpenADManualLoad() const = 0;
  /// Whether the maker's own tracker copies ad-impression properties at all.
  [[nodiscard]] virtual bool getShowAtadInfoParameters() const = 0;
  /// Further ad-impression properties that the maker's own tracker copies.
  [[nodiscard]] virtual const std::vector<std::string>& getAtadInfoParameters() const = 0;
  /// Minutes between two re-entry splash ads.
  [[nodiscard]] virtual std::int32_t getReenterAdTime() const = 0;

 protected:
  IGameConfig() = default;
  IGameConfig(const IGameConfig&) = default;
  IGameConfig(IGameConfig&&) = default;
  IGameConfig& operator=(const IGameConfig&) = default;
  IGameConfig& operator=(IGameConfig&&) = default;
};

}  // namespace KavoGames::Config
