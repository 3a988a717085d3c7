#pragma once
// Starts the subsystems from the configuration. Until that wiring arrives, Init is logged and
// counted.

#include "framework/core/kavogames_singleton_component.h"

class GameConfigManager : public KavoGames::Singleton::SingletonComponent<GameConfigManager> {
 public:
  /// Starts analytics and the configuration loader; the play controller calls it on creation.
  void Init();
  /// Calls of Init so far.
  [[nodiscard]] int initCount() const noexcept { return initCount_; }

 private:
  int initCount_ = 0;
};
