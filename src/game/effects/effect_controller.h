#pragma once
// The one-shot particle effects: each play makes a copy of the effect's particle template at a
// place and destroys it after the template's duration.

#include <glm/glm.hpp>
#include <string>

#include "engine/render/particle_burst.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/game_instance.h"

class EffectController : public GameInstance<EffectController> {
 public:
  /// The particle templates, one per effect (each an object with an engine::ParticleBurst).
  std::string comboPart = "ComboPart";
  std::string completePart = "CompletePart";
  std::string firePart = "FirePart";
  std::string mergePart = "MergePart";
  std::string winPart = "WinPart";
  std::string boomPart = "BoomPart";
  std::string ribbonPart = "RibbonPart";

  void playMergeEffect(glm::vec3 position);
  /// The burst of a merge: sparks in the merged ball's `colour`, thrown as far as the ball is wide
  /// (`diameter`, world units) and as large as it is, with a ring of lighter ones.
  void playMergeBurst(glm::vec3 position, glm::vec4 colour, float diameter);
  void playCompleteEffect(glm::vec3 position);
  void playFireEffect(glm::vec3 position);
  void playWinEffect(glm::vec3 position);
  void playBoomEffect(glm::vec3 position);
  /// The combo effect at `position`, also showing the combo picture of `comboNum`.
  void playComboEffect(glm::vec3 position, int comboNum);
  /// The ribbon at its template's own place.
  void playRibbonEffect();

 private:
  /// A copy of `part` at `position` (the template's place when absent), destroyed after its duration.
  void spawn(const std::string& part, const glm::vec3* position);
  /// A one-off burst object named `name` at `position`, destroyed after its duration.
  void burst(const std::string& name, glm::vec3 position, const engine::ParticleBurstSettings& settings);
};

/// Registers the seven particle templates under EffectController's default names.
void add_effect_templates(engine::Scene& scene);
