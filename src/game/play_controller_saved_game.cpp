// The play controller's saved game: until it is built, writing and reading are logged.

#include <string>

#include "engine/log/log.h"
#include "game/play_controller.h"

void PlayController::cacheGameData() {
  engine::Log::message("PlayController.cacheGameData " + std::to_string(allBalls.size()) + " balls");
}

void PlayController::restoreGameData() { engine::Log::message("PlayController.restoreGameData"); }

engine::GameObject* PlayController::getBallByNum(std::int64_t num, const std::string&, glm::vec3, glm::vec3) {
  engine::Log::message("PlayController.getBallByNum " + std::to_string(num));
  return nullptr;
}
