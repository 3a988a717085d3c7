/*
 * Checks tweens from creation to end: the values they write, when they finish, and what stops them
 * early. The tests create tweens through the manager, adjust them through the returned handle and
 * then run frames, mostly of 0.25 s, so that a one-second tween takes four. The fixture has
 * already run the frame at time 0, so a new tween starts from there. A handle may outlive its
 * tween and then reports it as inactive. The last test builds its own scene, because it has to
 * destroy it.
 */
#include "engine/tween/tween_manager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "tween_fixture.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using tween_test::TweenTest;

TEST_F(TweenTest, MoveEndsExactlyOnTheDueFrameAndCompletesOnce) {
  struct Case {
    double dt;
    float duration;
    int frame;  // the first frame whose time reaches the duration
  };
  // 0.02 as a float is below 0.02: fifteen of them fall short of 0.3f by a hair.
  const Case cases[] = {{1.0 / 60.0, 0.5f, 30}, {0.02, 0.3f, 15}, {0.1, 0.7f, 7}, {0.25, 1.0f, 4}};
  // The cases share one scene and clock, so the position is reset, and each tween is timed from
  // the moment it was created.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.duration);
    transform.set_local_position({0.0f, 0.0f, 0.0f});
    int completed = 0;
    const Tween tween =
        tweens.move(transform, {2.0f, 0.0f, 0.0f}, c.duration).on_complete([&] { ++completed; });
    frames(c.frame - 1, c.dt);
    EXPECT_LT(x(), 2.0f);
    EXPECT_TRUE(tween.is_active());
    frames(1, c.dt);
    // Compared exactly: the last frame must set the end value itself, not an interpolation that
    // comes close to it.
    EXPECT_EQ(x(), 2.0f) << "exactly the end value";
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween.is_active());
    // More frames after the end would reveal a second completion call.
    frames(3, c.dt);
    EXPECT_EQ(completed, 1);
  }
}

// Starts a scale tween and a timed wait of the same length, noting the frame each ends in.
struct PulseThenWait : engine::Component {
  PulseThenWait(engine::TweenManager& tweens, std::int64_t& tween_end, std::int64_t& wait_end)
      : tweens(tweens), tween_end(tween_end), wait_end(wait_end) {}
  // The tween and the wait are created in the same call, so they share a start time and any
  // difference in the end frame comes from how each judges its end.
  engine::Sequence run() {
    tweens.scale(transform(), 2.0f, 0.3f).on_complete([this] { tween_end = scene().clock().frame_count(); });
    co_await engine::wait(0.3f);
    wait_end = scene().clock().frame_count();
  }
  void start() override { start_sequence(run()); }
  engine::TweenManager& tweens;
  std::int64_t& tween_end;
  std::int64_t& wait_end;
};

TEST_F(TweenTest, TweenEndsInTheFrameATimedWaitAsLongEnds) {
  std::int64_t tween_end = 0;
  std::int64_t wait_end = 0;
  object.add_component<PulseThenWait>(tweens, tween_end, wait_end);
  frames(40, 0.02);
  // Without this check the comparison below would also pass if neither had ended and both were
  // still 0.
  EXPECT_NE(wait_end, 0);
  EXPECT_EQ(tween_end, wait_end);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  tweens.move_local(transform, {1.0f, 0.0f, 0.0f}, 1.0f);
  const Tween linear = tweens.scale(transform, 3.0f, 1.0f).set_ease(Ease::Linear);
  // Half the time has passed. The default ease gives 1 - 0.5 * 0.5 = 0.75, while the linear scale
  // from 1 to 3 is at 2, so set_ease changed only its own tween.
  frames(2);
  EXPECT_FLOAT_EQ(x(), 0.75f);
  EXPECT_FLOAT_EQ(transform.local_scale().y, 2.0f);
}

TEST_F(TweenTest, EveryKindOfTweenWritesItsValue) {
  engine::GameObject& parent = scene.create("parent");
  parent.transform().set_local_position({10.0f, 0.0f, 0.0f});
  // The local position is kept, so the object starts at world x = 10. Halfway to 14 it is at 12 in
  // the world and at 2 below its parent.
  transform.set_parent(&parent.transform(), false);
  float opacity = 0.0f;
  glm::vec2 size{0.0f};
  glm::vec4 color{1.0f, 0.5f, 0.0f, 1.0f};
  glm::vec4 faded{0.2f, 0.4f, 0.6f, 1.0f};
  // The handle is passed by value, and the copy still configures the same tween.
  const auto linear = [](Tween t) { t.set_ease(Ease::Linear); };
  linear(tweens.move(transform, {14.0f, 0.0f, 0.0f}, 1.0f));
  // Runs together with the world move and must write y alone; writing the whole position from its
  // own start would undo the x of the other tween.
  linear(tweens.move_local_y(transform, 2.0f, 1.0f));
  linear(tweens.scale(transform, {2.0f, 3.0f, 1.0f}, 1.0f));
  linear(tweens.rotate(transform, glm::vec3(0.0f, 0.0f, 90.0f), 1.0f));
  linear(tweens.to([&] { return opacity; }, [&](float v) { opacity = v; }, 1.0f, 1.0f));
  linear(tweens.to([&] { return size; }, [&](glm::vec2 v) { size = v; }, glm::vec2(100.0f, 50.0f), 1.0f));
  linear(tweens.to([&] { return color; }, [&](glm::vec4 v) { color = v; }, glm::vec4(0.0f), 1.0f));
  linear(tweens.fade([&] { return faded; }, [&](glm::vec4 v) { faded = v; }, 0.0f, 1.0f));
  frames(2);
  EXPECT_FLOAT_EQ(transform.position().x, 12.0f) << "world position, under a parent";
  EXPECT_FLOAT_EQ(transform.local_position().x, 2.0f);
  EXPECT_FLOAT_EQ(transform.local_position().y, 1.0f) << "one axis tween, after the world move";
  EXPECT_EQ(transform.local_scale(), glm::vec3(1.5f, 2.0f, 1.0f));
  EXPECT_NEAR(transform.local_euler_angles().z, 45.0f, 1e-3f);
  EXPECT_FLOAT_EQ(opacity, 0.5f);
  EXPECT_EQ(size, glm::vec2(50.0f, 25.0f));
  EXPECT_EQ(color, glm::vec4(0.5f, 0.25f, 0.0f, 0.5f));
  EXPECT_EQ(faded, glm::vec4(0.2f, 0.4f, 0.6f, 0.5f)) << "only the alpha fades";
  frames(2);
  EXPECT_FLOAT_EQ(transform.position().x, 14.0f);
  EXPECT_NEAR(transform.local_euler_angles().z, 90.0f, 1e-3f);
  EXPECT_FLOAT_EQ(faded.a, 0.0f);
}

TEST_F(TweenTest, RotationTakesTheShortestArc) {
  transform.set_local_euler_angles({0.0f, 0.0f, 350.0f});
  tweens.rotate(transform, glm::vec3(0.0f, 0.0f, 10.0f), 1.0f).set_ease(Ease::Linear);
  frames(2);
  const float z = transform.local_euler_angles().z;
  // Brings an angle just below 360 down to just below 0, so that 359.9999 and 0.0001 both count as
  // close to 0.
  EXPECT_NEAR(z < 180.0f ? z : z - 360.0f, 0.0f, 1e-3f) << "through 0, not through 180";

  transform.set_local_rotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
  // A quaternion and its negative describe the same turn. Blending towards the negative one
  // without changing its sign would take the long way round and miss 45 degrees at half time.
  tweens.rotate(transform, -quarter, 1.0f).set_ease(Ease::Linear);  // the same turn, other sign
  frames(2);
  EXPECT_NEAR(transform.local_euler_angles().y, 45.0f, 1e-3f);
}

TEST_F(TweenTest, RelativeEndValuesAddToTheStart) {
  transform.set_local_position({2.0f, 0.0f, 0.0f});
  tweens.move_local(transform, {1.0f, 0.0f, 0.0f}, 1.0f).set_relative().set_ease(Ease::Linear);
  // The start and end of a full turn are the same rotation, so a blend between the two would not
  // move at all. The test passes only if the added angle itself is run through, which gives 180
  // degrees at half time.
  tweens.rotate(transform, glm::vec3(0.0f, 360.0f, 0.0f), 1.0f).set_relative().set_ease(Ease::Linear);
  frames(2);
  EXPECT_FLOAT_EQ(x(), 2.5f);
  const glm::vec3 forward = transform.local_rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
  EXPECT_NEAR(forward.z, -1.0f, 1e-5f) << "half of a relative full turn faces backwards";
  frames(2);
  EXPECT_FLOAT_EQ(x(), 3.0f);
}

TEST_F(TweenTest, CustomCurveShapesTheTween) {
  const engine::EaseCurve pop({{0.0f, 0.0f}, {0.5f, 1.2f}, {1.0f, 1.0f}}, engine::CurveInterpolation::Linear);
  transform.set_local_scale(glm::vec3(0.0f));
  // The scale runs from 0 to 1, so it equals the curve's value: 0.6 after a quarter and 1.2 at
  // half time. Values above 1 must not be cut off.
  tweens.scale(transform, 1.0f, 1.0f).set_ease(pop);
  frames(1);
  EXPECT_FLOAT_EQ(transform.local_scale().x, 0.6f);
  frames(1);
  EXPECT_FLOAT_EQ(transform.local_scale().x, 1.2f) << "overshoots where the curve does";
  frames(2);
  EXPECT_FLOAT_EQ(transform.local_scale().x, 1.0f);
}

TEST_F(TweenTest, DelayPostponesTheStartAndItsStartValue) {
  int completed = 0;
  tweens.move_local_x(transform, 1.0f, 1.0f).set_delay(0.5f).set_ease(Ease::Linear).on_complete([&] {
    ++completed;
  });
  frames(1);
  transform.set_local_position({0.5f, 0.0f, 0.0f});  // moved while the tween waits
  // The delay has now run out at 0.5 s. The start value is read here, so the tween goes from 0.5
  // to 1 and is at 0.75 half a second later.
  frames(1);
  EXPECT_FLOAT_EQ(x(), 0.5f);
  frames(2);
  EXPECT_FLOAT_EQ(x(), 0.75f) << "started from where the object was when the delay ran out";
  frames(1);
  EXPECT_EQ(completed, 0);
  frames(1);
  EXPECT_FLOAT_EQ(x(), 1.0f);
  EXPECT_EQ(completed, 1) << "ends at delay + duration, 1.5 s";
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
  struct Case {
    LoopType type;
    std::vector<float> values;  // x after each frame of 0.25 s
  };
  // At a loop boundary the value belongs to the next loop, so Restart shows 0 after 1 s, not 1.
  // The last boundary has no next loop and stays at 1, and the thirteenth frame shows that it
  // holds.
  const Case cases[] = {
      {LoopType::Yoyo, {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.0f}},
      {LoopType::Restart,
       {0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type == LoopType::Yoyo ? "yoyo" : "restart");
    transform.set_local_position(glm::vec3(0.0f));
    int completed = 0;
    tweens.move_local_x(transform, 1.0f, 1.0f).set_ease(Ease::Linear).set_loops(3, c.type).on_complete([&] {
      ++completed;
    });
    std::vector<float> seen;
    for (std::size_t i = 0; i < c.values.size(); ++i) {
      frames(1);
      seen.push_back(x());
    }
    // Exact comparison works because multiples of 0.25 have no rounding error in binary.
    EXPECT_EQ(seen, c.values);
    EXPECT_EQ(completed, 1) << "once, after the last loop";
  }
}

TEST_F(TweenTest, InfiniteLoopsRunUntilKilledOrCompleted) {
  int completed = 0;
  const Tween tween = tweens.move_local_x(transform, 1.0f, 1.0f)
                          .set_ease(Ease::Linear)
                          .set_loops(-1, LoopType::Yoyo)
                          .on_complete([&] { ++completed; });
  // At 10.25 s ten loops are done, and the eleventh runs forward again, so x is 0.25. One second
  // later the loop runs backwards, which gives 1 - 0.25 = 0.75.
  frames(41);  // ten loops and a quarter
  EXPECT_TRUE(tween.is_playing());
  EXPECT_FLOAT_EQ(x(), 0.25f);
  frames(4);  // an odd loop: back from 1
  EXPECT_FLOAT_EQ(x(), 0.75f);
  tween.complete();
  EXPECT_FLOAT_EQ(x(), 0.0f) << "the loop under way runs to its end (back at the start for a yoyo)";
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(tween.is_active());
}

TEST_F(TweenTest, RealTimeTweensRunWhileGameTimeStands) {
  // Game time stops while the frames keep passing 0.25 s of real time, so only tweens marked with
  // set_realtime can advance.
  clock.set_time_scale(0.0);
  int calls = 0;
  tweens.move_local_x(transform, 1.0f, 1.0f).set_ease(Ease::Linear).set_realtime();
  const Tween scaled = tweens.scale(transform, 2.0f, 1.0f);
  tweens.delayed_call(0.5f, [&] { ++calls; }).set_realtime();
  // The step of 100 makes a wrong call by the game-time tween stand out in the count.
  tweens.delayed_call(0.5f, [&] { calls += 100; });
  frames(2);
  EXPECT_FLOAT_EQ(x(), 0.5f);
  EXPECT_EQ(calls, 1) << "only the real-time call";
  EXPECT_EQ(transform.local_scale().x, 1.0f);
  EXPECT_TRUE(scaled.is_playing());
}

TEST_F(TweenTest, DelayedCallFiresOnceWhenItsTimeHasCome) {
  std::vector<double> at;
  tweens.delayed_call(0.5f, [&] { at.push_back(clock.time()); });
  frames(6);
  EXPECT_EQ(at, std::vector<double>{0.5});
}

TEST_F(TweenTest, TweenOfADestroyedTargetStopsQuietly) {
  int updates = 0;
  int completions = 0;
  const Tween tween =
      tweens.scale(transform, 2.0f, 1.0f).on_update([&] { ++updates; }).on_complete([&] { ++completions; });
  struct Owner : engine::Living {};
  auto owner = std::make_unique<Owner>();
  float value = 0.0f;
  // A tween made from a getter and a setter has no object to follow, so the owner's life is passed
  // in to tell it when to stop.
  const Tween by_setter =
      tweens.to([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f, owner->life());
  frames(1);
  const int updates_before = updates;
  scene.destroy(object);
  // This owner is gone at once, so its setter must not run again. The scene's object still gets
  // one more update, because it lasts through the next frame.
  owner.reset();
  const float value_before = value;
  frames(6);
  EXPECT_EQ(updates, updates_before + 1) << "still alive in the frame it was destroyed in";
  EXPECT_EQ(completions, 0);
  EXPECT_FLOAT_EQ(value, value_before);
  EXPECT_FALSE(tween.is_active());
  EXPECT_FALSE(by_setter.is_active());
  EXPECT_EQ(tweens.active_count(), 0u);
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(TweenTest, KillByIdOrTarget) {
  engine::GameObject& other = scene.create("other");
  const Tween a = tweens.move_local_x(transform, 1.0f, 1.0f).set_id("slide");
  const Tween b = tweens.scale(other.transform(), 2.0f, 1.0f).set_id("slide");
  const Tween c = tweens.scale(transform, 2.0f, 1.0f);
  int completed = 0;
  const Tween d = tweens.delayed_call(1.0f, [&] { ++completed; }).set_link(other.life());
  // The id is shared by tweens on two different objects, and both are counted and killed.
  EXPECT_EQ(tweens.kill("slide"), 2);
  EXPECT_FALSE(a.is_active());
  EXPECT_FALSE(b.is_active());
  // The scale tween on other is already gone, so only the linked call is left. Passing true
  // completes it, which runs its callback now instead of after one second.
  EXPECT_EQ(tweens.kill_target(other.life(), true), 1) << "the linked delayed call";
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(c.is_active());
  // The slide on this object was killed by its id before, which leaves one tween to count.
  EXPECT_EQ(tweens.kill_target(object.life()), 1);
  EXPECT_EQ(tweens.active_count(), 0u);
}

TEST_F(TweenTest, BadDurationsAreLoggedAndTakenAsZero) {
  int completed = 0;
  tweens.move_local_x(transform, 3.0f, -1.0f).on_complete([&] { ++completed; });
  // The warning comes when the tween is created, before any frame has run.
  EXPECT_EQ(problems.size(), 1u);
  frames(1);
  EXPECT_FLOAT_EQ(x(), 3.0f) << "a zero-length tween sets its end value at once";
  EXPECT_EQ(completed, 1);
  // Without a getter there is no start value to read, so the returned handle is inactive from the
  // beginning.
  EXPECT_FALSE(tweens
                   .to(
                       nullptr, [](float) {}, 1.0f, 1.0f)
                   .is_active());
}

TEST(TweenManagerOf, OneManagerPerSceneKeptAcrossSceneChangesAndGoneWithTheScene) {
  // Declared before the scene, so that it is still there while the scene is destroyed.
  engine::FrameClock clock;
  auto scene = std::make_unique<engine::Scene>(clock);
  engine::TweenManager& manager = engine::TweenManager::of(*scene);
  EXPECT_EQ(&engine::TweenManager::of(*scene), &manager);
  EXPECT_EQ(engine::TweenManager::current(), &manager);
  int calls = 0;
  manager.delayed_call(0.1f, [&] { ++calls; });
  scene->change_scene();
  // The clock has not run yet, so this first frame only puts it at 0; the next one brings the 0.1
  // s the call waits for.
  scene->tick(0.0, 0.0);
  scene->tick(0.1, 0.1);
  EXPECT_EQ(calls, 1) << "the manager outlives a scene change";
  engine::GameObject& object = scene->create("object");
  const Tween tween = manager.scale(object.transform(), 2.0f, 10.0f);
  // The manager goes with its scene, so the references `manager` and `object` must not be used
  // from here on. Only the handle and the static current() are.
  scene.reset();
  EXPECT_FALSE(tween.is_active());
  tween.kill();  // a handle outliving its scene does nothing
  EXPECT_EQ(engine::TweenManager::current(), nullptr);
}

}  // namespace
