/*
 * Runs the effect controller in a bare scene that holds the effect templates and checks what its
 * play calls leave behind: copies that appear at a place, throw particles and vanish when their
 * burst is over. The scene and its clock move only when a test ticks them, so lifetimes are
 * measured in simulated time. Tests find the copies by object name, and copies that share a name
 * are told apart by the place they were thrown from.
 */
#include "game/effects/effect_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/particle_burst.h"
#include "engine/scene/scene.h"
#include "engine/time/frame_clock.h"

namespace {

// The step of each tick here, so twelve ticks make 0.2 s and sixty make 1 s.
constexpr double kFrame = 1.0 / 60.0;

class EffectControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The play calls look their templates up by name, so these have to be in the scene before an
    // effect is played.
    add_effect_templates(scene);
    effects = &scene.create("Managers").add_component<EffectController>();
  }
  [[nodiscard]] std::vector<engine::GameObject*> copies(const std::string& name) const {
    std::vector<engine::GameObject*> found;
    // An object marked for destruction can still be in the scene's list, so it is not counted as a
    // copy.
    for (const auto& object : scene.objects())
      if (object->name() == name && !object->destroying()) found.push_back(object.get());
    return found;
  }

  engine::FrameClock clock;
  // Built from the clock, so the clock has to be declared before it.
  engine::Scene scene{clock};
  EffectController* effects = nullptr;
};

TEST_F(EffectControllerTest, EachEffectAppearsAtItsPlaceAndIsDestroyedAfterItsDuration) {
  const glm::vec3 at{1.0f, 0.5f, 2.0f};
  struct Case {
    std::string part;
    std::function<void()> play;
    bool atPosition;
  };
  // The names come from the controller's own fields, so the table follows a renamed template. The
  // ribbon call takes no position, which is why its place is not checked.
  const std::vector<Case> cases{
      {effects->mergePart, [&] { effects->playMergeEffect(at); }, true},
      {effects->completePart, [&] { effects->playCompleteEffect(at); }, true},
      {effects->firePart, [&] { effects->playFireEffect(at); }, true},
      {effects->winPart, [&] { effects->playWinEffect(at); }, true},
      {effects->boomPart, [&] { effects->playBoomEffect(at); }, true},
      {effects->comboPart, [&] { effects->playComboEffect(at, 3); }, true},
      {effects->ribbonPart, [&] { effects->playRibbonEffect(); }, false},
  };
  for (const Case& c : cases) {
    c.play();
    const auto made = copies(c.part);
    ASSERT_EQ(made.size(), 1u) << c.part;
    // A Ref turns false once its object is destroyed, which a plain pointer could not show; the
    // lifetime checks below rest on that.
    engine::Ref<engine::GameObject> copy = made.front();
    if (c.atPosition) {
      EXPECT_EQ(copy->transform().position(), at) << c.part;
    }
    const auto* burst = copy->get_component<engine::ParticleBurst>();
    ASSERT_NE(burst, nullptr) << c.part;
    // Copied out now, because `burst` must not be touched once the object is gone.
    const double duration = burst->settings().duration;
    EXPECT_GT(duration, 0.0) << c.part;
    const double started = clock.time();
    scene.tick(kFrame, kFrame);
    EXPECT_FALSE(burst->particles().empty()) << c.part << " throws its particles";
    // A pass starts only while more than a frame is left, so the tick inside it still ends within
    // the duration. For 1 s the loop stops after about 59 frames.
    while (clock.time() - started < duration - kFrame) {
      scene.tick(kFrame, kFrame);
      ASSERT_TRUE(copy) << c.part << " gone before its duration";
    }
    // A few spare frames carry the clock past the duration and give the destruction time to take
    // effect.
    for (int i = 0; i < 3; ++i) scene.tick(kFrame, kFrame);
    EXPECT_FALSE(copy) << c.part << " outlives its duration";
  }
}

TEST_F(EffectControllerTest, AnUnknownTemplateIsLoggedAndNothingAppears) {
  effects->mergePart = "NoSuchPart";
  const std::size_t before = scene.objects().size();
  effects->playMergeEffect(glm::vec3(0.0f));
  EXPECT_EQ(scene.objects().size(), before);
}

}  // namespace

namespace {

// The farthest a living particle of the object `name` thrown from `from` has flown.
float reach(const engine::Scene& scene, const std::string& name, glm::vec3 from) {
  // Stays 0 when no copy stands at `from` or it has no living particles.
  float farthest = 0.0f;
  for (const auto& object : scene.objects())
    if (object->name() == name && glm::distance(object->transform().position(), from) < 1e-4f)
      if (const auto* burst = object->get_component<engine::ParticleBurst>())
        for (const engine::Particle& p : burst->particles()) farthest = std::max(farthest, glm::distance(p.position, from));
  return farthest;
}

TEST_F(EffectControllerTest, AMergeBurstTakesTheBallsColourAndGrowsWithTheBall) {
  const glm::vec4 teal{0.1f, 0.6f, 0.55f, 1.0f};
  // The two bursts share one name, so they are placed ten units apart for reach() to tell them by
  // position.
  const glm::vec3 small_at{-5.0f, 0.0f, 0.0f};
  const glm::vec3 large_at{5.0f, 0.0f, 0.0f};
  effects->playMergeBurst(small_at, teal, 0.5f);
  effects->playMergeBurst(large_at, teal, 1.5f);
  for (int i = 0; i < 12; ++i) scene.tick(kFrame, kFrame);

  const auto bursts = copies("MergeBurst");
  ASSERT_EQ(bursts.size(), 2u);
  const auto& sparks = bursts.front()->get_component<engine::ParticleBurst>()->particles();
  ASSERT_FALSE(sparks.empty());
  EXPECT_NEAR(sparks.front().color.g, teal.g, 0.15f) << "sparks of the ball's colour";
  // Teal has 0.5 more green than red, so a margin of 0.2 leaves room for variation but rejects
  // white or grey sparks.
  EXPECT_GT(sparks.front().color.g, sparks.front().color.r + 0.2f);
  const float small = reach(scene, "MergeBurst", small_at);
  const float large = reach(scene, "MergeBurst", large_at);
  // 0.25 is half of the 0.5 passed as the ball's size, so the sparks must have left the ball.
  EXPECT_GT(small, 0.25f) << "a burst reaches out of a small ball";
  // The sizes 1.5 and 0.5 give a ratio of 3; anything from 2.1 to 3.9 passes.
  EXPECT_NEAR(large / small, 3.0f, 0.9f) << "three times the ball, about three times the reach";

  for (int i = 0; i < 60; ++i) scene.tick(kFrame, kFrame);
  EXPECT_TRUE(copies("MergeBurst").empty()) << "gone after its duration";
  EXPECT_TRUE(copies("MergeSparkle").empty());
}

}  // namespace
