/*
 * Shows short-lived particle bursts in two ways. The named effects go through spawn, which copies
 * a template registered in the scene, places it and schedules its destruction. A merge burst has
 * no template: its settings are computed from the ball's colour and diameter and put on a new
 * object by burst. The templates must be registered, as add_effect_templates does, before a named
 * effect is played.
 */
#include "game/effects/effect_controller.h"

#include <cstdint>
#include <vector>

#include "engine/log/log.h"
#include "engine/render/particle_burst.h"
#include "game/screens/text_manager.h"

namespace {

constexpr float kBurstLifetime = 0.55f;

// Sparks of the ball's colour, a little darker where they end so that they read on light tables.
engine::ParticleBurstSettings merge_burst(glm::vec4 colour, float diameter, std::uint32_t seed) {
  engine::ParticleBurstSettings s;
  s.count = 28;
  // Speeds, sizes and gravity are multiples of the diameter, so the burst keeps its proportions on
  // any ball: a diameter of 2 gives speeds from 3 to 7 and a start size of 0.64.
  s.min_speed = diameter * 1.5f;
  s.max_speed = diameter * 3.5f;
  s.lifetime = kBurstLifetime;
  s.start_size = diameter * 0.32f;
  s.end_size = diameter * 0.05f;
  s.start_color = glm::vec4(glm::vec3(colour), 1.0f);
  s.end_color = glm::vec4(glm::vec3(colour) * 0.7f, 0.0f);
  s.gravity = glm::vec3(0.0f, -diameter * 4.0f, 0.0f);
  s.spread_degrees = 180.0f;
  // burst() destroys the object after this duration; at 0.75 against a lifetime of 0.55 it leaves
  // the sparks time to fade first.
  s.duration = kBurstLifetime + 0.2f;
  s.seed = seed;
  return s;
}

// A quicker, wider ring of small light sparks, tinted by the ball.
engine::ParticleBurstSettings merge_sparkle(glm::vec4 colour, float diameter, std::uint32_t seed) {
  // Starts from the main burst and overrides what differs. The duration is inherited, so 0.75 also
  // covers the shorter lifetime of 0.33.
  engine::ParticleBurstSettings s = merge_burst(colour, diameter, seed);
  s.count = 16;
  s.min_speed = diameter * 4.0f;
  s.max_speed = diameter * 5.0f;
  s.lifetime = kBurstLifetime * 0.6f;
  s.start_size = diameter * 0.16f;
  s.end_size = 0.0f;
  // Mixes 60 percent white into the colour: a channel of 0.5 becomes 0.5 * 0.4 + 0.6 = 0.8.
  s.start_color = glm::vec4(glm::mix(glm::vec3(colour), glm::vec3(1.0f), 0.6f), 1.0f);
  s.end_color = glm::vec4(glm::vec3(colour), 0.0f);
  s.gravity = glm::vec3(0.0f);
  s.spread_degrees = 100.0f;
  return s;
}

}  // namespace

void EffectController::playMergeEffect(glm::vec3 position) { spawn(mergePart, &position); }
void EffectController::playCompleteEffect(glm::vec3 position) { spawn(completePart, &position); }
void EffectController::playFireEffect(glm::vec3 position) { spawn(firePart, &position); }
void EffectController::playWinEffect(glm::vec3 position) { spawn(winPart, &position); }
void EffectController::playBoomEffect(glm::vec3 position) { spawn(boomPart, &position); }

void EffectController::playMergeBurst(glm::vec3 position, glm::vec4 colour, float diameter) {
  burst("MergeBurst", position, merge_burst(colour, diameter, 21));
  burst("MergeSparkle", position, merge_sparkle(colour, diameter, 22));
}

void EffectController::burst(const std::string& name, glm::vec3 position,
                             const engine::ParticleBurstSettings& settings) {
  engine::GameObject& object = scene().create(name);
  object.transform().set_position(position);
  object.add_component<engine::ParticleBurst>(settings);
  // The removal is scheduled at creation, so no caller has to keep track of the object.
  scene().destroy(object, settings.duration);
}

void EffectController::playComboEffect(glm::vec3 position, int comboNum) {
  spawn(comboPart, &position);
  // The text does not depend on the particles: it is requested even when spawn found no template.
  if (TextManager* labels = TextManager::Instance.get()) labels->generateComboText(comboNum);
}

// The null position leaves the copy where its template put it, at (0, 6, 4) for the default
// ribbon.
void EffectController::playRibbonEffect() { spawn(ribbonPart, nullptr); }

void EffectController::spawn(const std::string& part, const glm::vec3* position) {
  engine::GameObject* copy = scene().instantiate(part);
  // A missing template costs the effect but not the game: the error names the part and the caller
  // carries on.
  if (!copy) {
    engine::Log::error("EffectController: no particle template '" + part + "'");
    return;
  }
  if (position) copy->transform().set_position(*position);
  const auto* burst = copy->get_component<engine::ParticleBurst>();
  // A template without a ParticleBurst has no duration to wait for, so its copy is destroyed with
  // a delay of 0.
  scene().destroy(*copy, burst ? burst->settings().duration : 0.0f);
}

namespace {

// One row of the template table. The name has to equal the matching default in EffectController,
// because spawn finds the template by it.
struct EffectLook {
  const char* name;
  glm::vec3 place;  // where the copy appears when no position is given
  engine::ParticleBurstSettings settings;
};

// Gravity is given as a positive downward pull and negated here, so 2 becomes (0, -2, 0).
// Particles shrink to size 0, and the duration is the lifetime plus 0.2, as for the merge burst.
engine::ParticleBurstSettings look(int count, float min_speed, float max_speed, float lifetime, float size,
                                   glm::vec4 start, glm::vec4 end, float spread, float gravity,
                                   std::uint32_t seed) {
  engine::ParticleBurstSettings s;
  s.count = count;
  s.min_speed = min_speed;
  s.max_speed = max_speed;
  s.lifetime = lifetime;
  s.start_size = size;
  s.end_size = 0.0f;
  s.start_color = start;
  s.end_color = end;
  s.spread_degrees = spread;
  s.gravity = glm::vec3(0.0f, -gravity, 0.0f);
  s.duration = lifetime + 0.2f;
  s.seed = seed;
  return s;
}

// Six rows leave the place at the origin because their play methods pass a position that replaces
// it; RibbonPart needs a real one, as it is played without.
std::vector<EffectLook> effect_looks() {
  constexpr glm::vec4 kGold{1.0f, 0.84f, 0.25f, 1.0f};
  constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
  constexpr glm::vec4 kClearWhite{1.0f, 1.0f, 1.0f, 0.0f};
  constexpr glm::vec4 kClearRed{0.8f, 0.1f, 0.05f, 0.0f};
  return {
      {"MergePart",
       {},
       look(18, 1.0f, 2.5f, 0.5f, 0.18f, kWhite, {0.6f, 0.9f, 1.0f, 0.0f}, 180.0f, 2.0f, 11)},
      {"CompletePart", {}, look(48, 2.0f, 5.0f, 1.0f, 0.3f, kGold, kClearWhite, 180.0f, 3.0f, 12)},
      {"FirePart",
       {},
       look(10, 0.5f, 1.5f, 0.3f, 0.12f, {1.0f, 0.95f, 0.7f, 1.0f}, kClearWhite, 60.0f, 0.0f, 13)},
      {"WinPart",
       {},
       look(60, 3.0f, 6.0f, 1.4f, 0.22f, {1.0f, 0.4f, 0.6f, 1.0f}, {0.3f, 0.7f, 1.0f, 0.0f}, 35.0f, 6.0f,
            14)},
      {"BoomPart",
       {},
       look(40, 2.0f, 6.0f, 0.7f, 0.35f, {1.0f, 0.55f, 0.1f, 1.0f}, kClearRed, 180.0f, 1.0f, 15)},
      {"ComboPart", {}, look(30, 1.5f, 3.5f, 0.8f, 0.22f, kGold, {1.0f, 0.4f, 0.1f, 0.0f}, 90.0f, 4.0f, 16)},
      {"RibbonPart",
       {0.0f, 6.0f, 4.0f},
       look(80, 1.0f, 3.0f, 2.5f, 0.2f, {0.9f, 0.2f, 0.5f, 1.0f}, {0.2f, 0.9f, 0.6f, 0.0f}, 180.0f, 2.0f,
            17)},
  };
}

}  // namespace

void add_effect_templates(engine::Scene& scene) {
  // Each factory captures its row by value: the vector behind the loop is gone once the loop ends,
  // while a template may be instantiated long after.
  for (const EffectLook& effect : effect_looks())
    scene.templates().add(effect.name, [effect](engine::Scene& s) -> engine::GameObject& {
      engine::GameObject& object = s.create(effect.name);
      object.transform().set_position(effect.place);
      object.add_component<engine::ParticleBurst>(effect.settings);
      return object;
    });
}
