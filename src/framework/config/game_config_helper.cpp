/*
 * Holds one atomic shared pointer for the whole process, so a reader on another thread sees either
 * the old record or the new one, and its own reference keeps that record alive after a
 * replacement.
 */
#include "framework/config/game_config_helper.h"

#include <atomic>
#include <utility>

namespace KavoGames::Config {
namespace {

// A function-local static is built on first use, so callers in other static initialisers find it
// ready.
std::atomic<std::shared_ptr<const IGameConfig>>& stored_instance() {
  static std::atomic<std::shared_ptr<const IGameConfig>> _Instance;
  return _Instance;
}

}  // namespace

bool GameConfigHelper::IsRemoteConfigLoaded() { return instance() != nullptr; }

void GameConfigHelper::SetGameConfig(std::shared_ptr<const IGameConfig> gameConfig) {
  stored_instance().store(std::move(gameConfig));
}

std::shared_ptr<const IGameConfig> GameConfigHelper::instance() { return stored_instance().load(); }

}  // namespace KavoGames::Config
