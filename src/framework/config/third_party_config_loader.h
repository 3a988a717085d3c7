#pragma once
// A host-side source of a replacement configuration text (none exists in this game; the loader
// takes one when given).

#include <string>

#include "engine/time/sequence.h"

namespace KavoGames::Config {

class ThirdPartyConfigLoader {
 public:
  virtual ~ThirdPartyConfigLoader() = default;

  /// The replacement text the last loadConfig obtained; empty or unreadable means none.
  [[nodiscard]] virtual std::string getConfig() = 0;
  /// Obtains a replacement for `defaultConfig`; ends when it is there or `timeout` seconds are up.
  [[nodiscard]] virtual engine::Sequence loadConfig(std::string defaultConfig, float timeout) = 0;
};

}  // namespace KavoGames::Config
