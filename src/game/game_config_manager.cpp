#include "game/game_config_manager.h"

#include "engine/log/log.h"

void GameConfigManager::Init() {
  ++initCount_;
  engine::Log::message("GameConfigManager.Init");
}
