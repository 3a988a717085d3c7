#pragma once
// A one-shot particle effect: on its first frame it throws out a number of particles from its
// object's position, moves them every frame under gravity while they shrink and fade, and destroys
// its object after a set duration. The simulation runs in update, so headless runs match windowed ones.

#include <cstdint>
#include <glm/glm.hpp>
#include <random>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

struct ParticleBurstSettings {
  int count = 24;
  float min_speed = 1.0f;  // world units per second
  float max_speed = 3.0f;
  float lifetime = 0.8f;     // seconds each particle lives
  float start_size = 0.25f;  // world units across
  float end_size = 0.0f;
  glm::vec4 start_color{1.0f};
  glm::vec4 end_color{1.0f, 1.0f, 1.0f, 0.0f};
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};
  float spread_degrees = 180.0f;  // cone about the object's up; 180 throws in every direction
  float duration = 1.0f;          // the object is destroyed this long after the burst; 0 keeps it
  std::uint32_t seed = 1;         // the same seed throws the same burst
};

struct Particle {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  float age = 0.0f;
  float lifetime = 1.0f;
  glm::vec4 color{1.0f};
  float size = 0.0f;
};

class ParticleBurst : public Component {
 public:
  explicit ParticleBurst(ParticleBurstSettings settings = {});

  [[nodiscard]] const ParticleBurstSettings& settings() const noexcept { return settings_; }
  /// Throws out `count` more particles from the object's current position.
  void emit(int count);
  /// The living particles, in world space.
  [[nodiscard]] const std::vector<Particle>& particles() const noexcept { return particles_; }

 protected:
  void start() override;
  void update() override;

 private:
  [[nodiscard]] glm::vec3 random_direction();
  void advance(float dt);

  ParticleBurstSettings settings_;
  std::mt19937 random_;
  std::vector<Particle> particles_;
};

}  // namespace engine
