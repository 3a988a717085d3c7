/*
 * Throws a burst of particles from an object and moves them until they expire. Settings are
 * checked once on construction; start() emits the whole burst and may schedule the object's
 * destruction, then each update() advances the particles by the scene clock's delta. Directions
 * and speeds come from one seeded generator, so equal settings and an equal transform give the
 * same burst.
 */
#include "engine/render/particle_burst.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/log/log.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// Count, lifetime and speeds fall back together, since a minimum speed is only valid beside its
// maximum. The other settings are kept, with the spread limited to 0..180 degrees.
ParticleBurstSettings checked(ParticleBurstSettings s) {
  if (s.count < 0 || !(s.lifetime > 0.0f) || s.min_speed < 0.0f || s.max_speed < s.min_speed) {
    Log::error(
        fmt::format("ParticleBurst: count {}, lifetime {} s, speed {}..{} make no burst; using defaults",
                    s.count, s.lifetime, s.min_speed, s.max_speed));
    const ParticleBurstSettings defaults;
    s.count = defaults.count;
    s.lifetime = defaults.lifetime;
    s.min_speed = defaults.min_speed;
    s.max_speed = defaults.max_speed;
  }
  s.spread_degrees = std::clamp(s.spread_degrees, 0.0f, 180.0f);
  return s;
}

// A uniform draw in [0, 1) from the engine's own arithmetic, so that every standard library throws alike.
float unit(std::mt19937& random) { return static_cast<float>(random() >> 8) / static_cast<float>(1u << 24); }

}  // namespace

ParticleBurst::ParticleBurst(ParticleBurstSettings settings)
    : settings_(checked(settings)), random_(settings_.seed) {}

void ParticleBurst::start() {
  emit(settings_.count);
  // A duration of 0 or less leaves the object in the scene after its particles are gone.
  if (settings_.duration > 0.0f) scene().destroy(game_object(), settings_.duration);
}

void ParticleBurst::update() { advance(scene().clock().delta()); }

glm::vec3 ParticleBurst::random_direction() {
  // Uniform over the spherical cap about +y, then turned to the object's up.
  const float min_cos = std::cos(glm::radians(settings_.spread_degrees));
  // Equal steps of the cosine cover equal areas of a sphere, whereas a uniform angle would crowd
  // the axis. A spread of 90 degrees gives cosines from 0 to 1, half the sphere; 180 degrees gives
  // -1 to 1, all of it.
  const float cos_theta = 1.0f - unit(random_) * (1.0f - min_cos);
  // Rounding could push the difference just below 0, and its root would be NaN.
  const float sin_theta = std::sqrt(std::max(0.0f, 1.0f - cos_theta * cos_theta));
  const float phi = glm::two_pi<float>() * unit(random_);
  const glm::vec3 local(sin_theta * std::cos(phi), cos_theta, sin_theta * std::sin(phi));
  return transform().rotation() * local;
}

void ParticleBurst::emit(int count) {
  const glm::vec3 origin = transform().position();
  for (int i = 0; i < count; ++i) {
    const glm::vec3 direction = random_direction();
    // The third draw for each particle, after two for the direction; changing the order changes
    // what a seed produces.
    const float speed = settings_.min_speed + (settings_.max_speed - settings_.min_speed) * unit(random_);
    particles_.push_back(
        {origin, direction * speed, 0.0f, settings_.lifetime, settings_.start_color, settings_.start_size});
  }
}

void ParticleBurst::advance(float dt) {
  for (Particle& p : particles_) {
    p.age += dt;
    // Velocity is updated before position, so gravity already acts in the first step: from rest
    // with -10 and dt 0.1, velocity becomes -1 and the particle moves -0.1.
    p.velocity += settings_.gravity * dt;
    p.position += p.velocity * dt;
    // checked() lets no lifetime of 0 through, so the division is defined.
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    p.color = glm::mix(settings_.start_color, settings_.end_color, t);
    p.size = glm::mix(settings_.start_size, settings_.end_size, t);
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

}  // namespace engine
