#pragma once
// Static access to the configuration as it stood when the remote configuration arrived; the
// analytics trackers read their switches only once it is there.

#include <memory>

#include "engine/log/log.h"
#include "framework/config/i_game_config.h"
#include "framework/core/type_name.h"

namespace KavoGames::Config {

class GameConfigHelper {
 public:
  /// The remote record as a T; null before it arrived, or (logged) when it is of another type.
  template <class T>
  [[nodiscard]] static std::shared_ptr<const T> GetRemoteConfig();
  /// ConfigManager<T>::Instance().GetConfig(); defined in config_manager.h.
  template <class T>
  [[nodiscard]] static std::shared_ptr<const T> GetConfig();
  /// True once the remote configuration has arrived.
  [[nodiscard]] static bool IsRemoteConfigLoaded();
  /// Records `gameConfig` as the remote record (null: none).
  static void SetGameConfig(std::shared_ptr<const IGameConfig> gameConfig);

 private:
  [[nodiscard]] static std::shared_ptr<const IGameConfig> instance();
};

template <class T>
std::shared_ptr<const T> GameConfigHelper::GetRemoteConfig() {
  const std::shared_ptr<const IGameConfig> stored = instance();
  if (!stored) return nullptr;
  auto typed = std::dynamic_pointer_cast<const T>(stored);
  if (!typed) engine::Log::error("GameConfigHelper: the remote configuration is not a " + framework::type_name<T>());
  return typed;
}

}  // namespace KavoGames::Config
