/*
 * Funnels each play method into record under its effect's name, so the log line and the entry in
 * played are made in one place. The combo effect also asks the TextManager for its text.
 */
#include "game/effect_controller.h"

#include <fmt/format.h>

#include <utility>

#include "engine/log/log.h"
#include "game/text_manager.h"

void EffectController::playMergeEffect(glm::vec3 position) { record("merge", position); }
void EffectController::playCompleteEffect(glm::vec3 position) { record("complete", position); }
void EffectController::playFireEffect(glm::vec3 position) { record("fire", position); }
void EffectController::playWinEffect(glm::vec3 position) { record("win", position); }
void EffectController::playBoomEffect(glm::vec3 position) { record("boom", position); }

void EffectController::playComboEffect(glm::vec3 position, int comboNum) {
  record("combo", position, comboNum);
  // A scene without a TextManager still records the combo; only its text is left out.
  if (TextManager* labels = TextManager::Instance.get()) labels->generateComboText(comboNum);
}

// The ribbon takes no position, so the origin is recorded for it.
void EffectController::playRibbonEffect() { record("ribbon", glm::vec3(0.0f)); }

void EffectController::record(std::string effect, glm::vec3 position, int comboNum) {
  engine::Log::message(fmt::format("EffectController.play {} at ({:.2f}, {:.2f}, {:.2f})", effect, position.x,
                                   position.y, position.z));
  // The log line above still reads effect, so the move has to come after it.
  played.push_back(Played{std::move(effect), position, comboNum});
}
