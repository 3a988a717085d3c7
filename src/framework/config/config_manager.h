#pragma once
// The current game configuration variant of type T, as every reader asks for it at the moment of
// use; fresh default records until a configuration has been loaded.

#include "framework/config/i_game_config.h"

#include <concepts>
#include <memory>
#include <mutex>
#include <utility>

namespace KavoGames::Config {

template <class T>
  requires std::derived_from<T, IGameConfig> && std::default_initializable<T> && std::copyable<T>
class ConfigManager {
 public:
  /// The one manager for T, made on first use.
  [[nodiscard]] static ConfigManager& Instance() {
    static ConfigManager instance;
    return instance;
  }

  /// The chosen variant; while none is, a fresh record with the built-in defaults on every call.
  [[nodiscard]] std::shared_ptr<const T> GetConfig() const {
    std::lock_guard lock(mutex_);
    return config ? config : std::make_shared<const T>();
  }

  /// True once a variant has been chosen.
  [[nodiscard]] bool HasConfig() const {
    std::lock_guard lock(mutex_);
    return config != nullptr;
  }

  /// Makes `chosen` the current variant; records already handed out stay as they were.
  void SetConfig(T chosen) {
    auto next = std::make_shared<const T>(std::move(chosen));
    std::lock_guard lock(mutex_);
    config = std::move(next);
  }

  ConfigManager(const ConfigManager&) = delete;
  ConfigManager& operator=(const ConfigManager&) = delete;

 private:
  ConfigManager() = default;

  mutable std::mutex mutex_;
  std::shared_ptr<const T> config;
};

}  // namespace KavoGames::Config
