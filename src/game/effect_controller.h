#pragma once
// The one-shot particle effects. Until they are drawn, each call is logged and recorded.

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "game/game_instance.h"

class EffectController : public GameInstance<EffectController> {
 public:
  /// One played effect.
  struct Played {
    std::string effect;  // "merge", "complete", "fire", "win", "boom", "combo", "ribbon"
    glm::vec3 position{0.0f};
    int comboNum = 0;  // combo effects only
  };
  /// Every effect played, oldest first.
  std::vector<Played> played;

  void playMergeEffect(glm::vec3 position);
  void playCompleteEffect(glm::vec3 position);
  void playFireEffect(glm::vec3 position);
  void playWinEffect(glm::vec3 position);
  void playBoomEffect(glm::vec3 position);
  /// The combo effect at `position`, also showing the combo picture of `comboNum`.
  void playComboEffect(glm::vec3 position, int comboNum);
  void playRibbonEffect();

 private:
  void record(std::string effect, glm::vec3 position, int comboNum = 0);
};
