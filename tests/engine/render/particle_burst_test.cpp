/*
 * Tests a particle burst component by driving a small scene frame by frame and reading back the
 * live particles. The fixture owns the clock and scene, and its helper puts a burst on a new
 * object; the tests then call tick with chosen steps, so speeds, sizes and ages can be worked out
 * by hand. The burst is thrown during the first tick, which is why the tests open with a
 * zero-length one before letting time pass.
 */
#include "engine/render/particle_burst.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"

namespace {

class ParticleBurstTest : public ::testing::Test {
 protected:
  // The returned reference points into the scene, so it is usable only while the object called
  // "effect" lives.
  engine::ParticleBurst& burst_at(glm::vec3 position, engine::ParticleBurstSettings settings) {
    engine::GameObject& object = scene.create("effect");
    object.transform().set_position(position);
    return object.add_component<engine::ParticleBurst>(settings);
  }

  // Declared before the scene because the scene is constructed from it and must be destroyed
  // first.
  engine::FrameClock clock;
  engine::Scene scene{clock};
};

TEST_F(ParticleBurstTest, BurstsOnItsFirstFrameFromItsPosition) {
  engine::ParticleBurstSettings settings;
  settings.count = 30;
  // Equal limits pin the random speed, and zero gravity keeps it constant, so distance is simply
  // speed times time.
  settings.min_speed = 2.0f;
  settings.max_speed = 2.0f;
  settings.gravity = glm::vec3(0.0f);
  engine::ParticleBurst& burst = burst_at({1, 2, 3}, settings);
  EXPECT_TRUE(burst.particles().empty()) << "nothing before the first frame";
  scene.tick(0.0, 0.0);
  ASSERT_EQ(burst.particles().size(), 30u);
  scene.tick(0.5, 0.5);
  for (const engine::Particle& p : burst.particles()) {
    EXPECT_NEAR(glm::distance(p.position, glm::vec3(1, 2, 3)), 1.0f, 1e-4f) << "2 units/s for 0.5 s";
    EXPECT_NEAR(glm::length(p.velocity), 2.0f, 1e-4f);
  }
}

TEST_F(ParticleBurstTest, ParticlesFallShrinkFadeAndDie) {
  engine::ParticleBurstSettings settings;
  settings.min_speed = 0.0f;
  settings.max_speed = 0.0f;
  settings.lifetime = 1.0f;
  settings.start_size = 0.4f;
  settings.end_size = 0.0f;
  settings.start_color = {1, 1, 0, 1};
  settings.end_color = {1, 1, 0, 0};
  settings.gravity = {0, -10, 0};
  // Zero turns off the timed removal, so the object can still be found after its particles have
  // died.
  settings.duration = 0.0f;
  engine::ParticleBurst& burst = burst_at({0, 0, 0}, settings);
  scene.tick(0.0, 0.0);
  scene.tick(0.5, 0.5);
  ASSERT_FALSE(burst.particles().empty());
  const engine::Particle& p = burst.particles().front();
  EXPECT_LT(p.position.y, 0.0f);
  // Half of the 1 s lifetime has passed: the size is midway from 0.4 to 0, and alpha midway from 1
  // to 0.
  EXPECT_NEAR(p.size, 0.2f, 1e-5f);
  EXPECT_NEAR(p.color.a, 0.5f, 1e-5f);
  // The age is now 0.5 + 0.6 = 1.1 s, past the lifetime; the reference p must not be used after
  // this tick.
  scene.tick(0.6, 0.6);
  EXPECT_TRUE(burst.particles().empty()) << "every particle outlived its lifetime";
  EXPECT_NE(scene.find("effect"), nullptr) << "duration 0 keeps the object";
}

TEST_F(ParticleBurstTest, DestroysItsObjectAfterTheDuration) {
  engine::ParticleBurstSettings settings;
  settings.duration = 1.0f;
  burst_at({0, 0, 0}, settings);
  scene.tick(0.0, 0.0);
  scene.tick(0.5, 0.5);
  EXPECT_NE(scene.find("effect"), nullptr);
  // This brings the total to 1.1 s, past the 1 s duration; one more short frame follows before the
  // object must be gone.
  scene.tick(0.6, 0.6);
  scene.tick(0.1, 0.1);
  EXPECT_EQ(scene.find("effect"), nullptr);
}

TEST_F(ParticleBurstTest, TheSameSeedThrowsTheSameBurst) {
  engine::ParticleBurstSettings settings;
  settings.seed = 42;
  engine::ParticleBurst& a = burst_at({0, 0, 0}, settings);
  engine::ParticleBurst& b = burst_at({0, 0, 0}, settings);
  settings.seed = 43;
  engine::ParticleBurst& c = burst_at({0, 0, 0}, settings);
  scene.tick(0.0, 0.0);
  scene.tick(0.1, 0.1);
  ASSERT_EQ(a.particles().size(), b.particles().size());
  for (std::size_t i = 0; i < a.particles().size(); ++i)
    EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
  EXPECT_NE(a.particles().front().position, c.particles().front().position);
}

TEST_F(ParticleBurstTest, NarrowSpreadThrowsAlongTheObjectsUp) {
  engine::ParticleBurstSettings settings;
  settings.spread_degrees = 10.0f;
  settings.gravity = glm::vec3(0.0f);
  engine::GameObject& object = scene.create("effect");
  object.transform().set_euler_angles({90, 0, 0});  // up now points along +z
  engine::ParticleBurst& burst = object.add_component<engine::ParticleBurst>(settings);
  scene.tick(0.0, 0.0);
  // Half a degree of slack over the 10 degree spread absorbs rounding in the rotation and the
  // normalization.
  for (const engine::Particle& p : burst.particles())
    EXPECT_GT(glm::normalize(p.velocity).z, std::cos(glm::radians(10.5f)));
}

TEST_F(ParticleBurstTest, BadSettingsFallBackToDefaults) {
  engine::ParticleBurstSettings settings;
  settings.count = -5;
  settings.lifetime = 0.0f;
  const engine::ParticleBurst& burst = burst_at({0, 0, 0}, settings);
  EXPECT_EQ(burst.settings().count, engine::ParticleBurstSettings{}.count);
  EXPECT_GT(burst.settings().lifetime, 0.0f);
}

}  // namespace
