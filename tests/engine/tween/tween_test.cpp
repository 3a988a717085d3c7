/*
 * Drives tweens and sequences frame by frame through the fixture's frames() and checks positions,
 * callback counts and callback times at frame boundaries. The expected values rest on a default
 * step of 0.25 s, so a linear 1 s move from 0 to 1 gains 0.25 a frame; some tests pass 0.5 to step
 * twice as far. The control tests steer single tweens through their handles, while the sequence
 * tests build timelines whose nested tweens are driven by the sequence. Quarter and half steps are
 * exact in float, so whole vectors of positions can be compared with plain equality.
 */
#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tween_fixture.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::TweenSequence;
using tween_test::TweenTest;

// The counters add up over all slide() tweens of one test, so a second tween's completion is
// counted on top of the first's; gtest builds a new fixture per test, which resets them.
class TweenControlTest : public TweenTest {
 protected:
  // x from 0 to 1 over 1 s, linear, counting its callbacks.
  Tween slide(float duration = 1.0f) {
    // The goal is absolute: a slide begun at x = 0.5 still ends at 1. The callbacks capture this,
    // so they must not run once the fixture is gone.
    return tweens.move_local_x(transform, 1.0f, duration)
        .set_ease(Ease::Linear)
        .on_update([this] { ++updates; })
        .on_complete([this] { ++completions; });
  }
  int updates = 0;
  int completions = 0;
};

TEST_F(TweenControlTest, KillStopsWhereItIsAndCanCompleteFirst) {
  const Tween quiet = slide();
  frames(2);
  quiet.kill();
  frames(2);
  EXPECT_FLOAT_EQ(x(), 0.5f);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(quiet.is_active());

  const Tween finished = slide();
  // Completing first puts x at the goal and fires on_complete at once, with no frame in between.
  // The plain kill above added nothing, so the count is 1.
  finished.kill(true);
  EXPECT_FLOAT_EQ(x(), 1.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(finished.is_active());
}

TEST_F(TweenControlTest, CompleteJumpsToTheEndAndFiresOnce) {
  const Tween tween = slide();
  frames(1);
  tween.complete();
  // The second call meets a tween that has already ended and must not fire on_complete again.
  tween.complete();
  frames(2);
  EXPECT_FLOAT_EQ(x(), 1.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenControlTest, PauseHoldsAndPlayGoesOn) {
  const Tween tween = slide();
  frames(1);
  tween.pause();
  // The 0.75 s spent paused must not be caught up later: one frame after play() x is 0.5, not 1.
  frames(3);
  EXPECT_FLOAT_EQ(x(), 0.25f);
  EXPECT_FALSE(tween.is_playing());
  EXPECT_TRUE(tween.is_active());
  tween.play();
  frames(1);
  EXPECT_FLOAT_EQ(x(), 0.5f);
  EXPECT_TRUE(tween.is_playing());
}

TEST_F(TweenControlTest, RewindGoesBackToTheStartAndWaitsForPlay) {
  const Tween tween = slide().set_delay(0.25f);
  // The delay uses up the first frame, so 0.75 s leaves 0.5 s of movement and x = 0.5.
  frames(3);
  EXPECT_FLOAT_EQ(x(), 0.5f);
  tween.rewind();
  EXPECT_FLOAT_EQ(x(), 0.0f);
  frames(2);
  EXPECT_FLOAT_EQ(x(), 0.0f) << "paused";
  tween.play();
  frames(1);
  EXPECT_FLOAT_EQ(x(), 0.0f) << "the delay runs again";
  // One frame went on the delay, so these four give the full second of movement. The rewind came
  // before the end, which is why only one completion is counted.
  frames(4);
  EXPECT_FLOAT_EQ(x(), 1.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenControlTest, EndedAndEmptyHandlesDoNothing) {
  const Tween ended = slide(0.25f);
  frames(1);
  const Tween empty;
  for (const Tween& handle : {ended, empty}) {
    handle.play();
    handle.pause();
    handle.rewind();
    handle.complete();
    handle.kill(true);
    // A setter that still reached the ended tween would show in the final count, which must stay
    // at the 1 from its real end.
    handle.set_duration(5.0f).set_loops(-1).on_complete([this] { completions += 100; });
    EXPECT_FALSE(handle.is_active());
    EXPECT_FALSE(handle.is_playing());
  }
  frames(2);
  EXPECT_FLOAT_EQ(x(), 1.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenControlTest, CallbacksMayKillOrCompleteTheirOwnTween) {
  Tween tween = slide();
  // Set after slide() returns because the callback needs the handle it kills. x reaches 0.5 in the
  // second of the four frames, and the other two must leave it there.
  tween.on_update([&] {
    if (x() >= 0.5f) tween.kill();
  });
  frames(4);
  EXPECT_FLOAT_EQ(x(), 0.5f);
  EXPECT_EQ(completions, 0) << "killed in its own update: no completion";

  // Starting from 0 again, one frame alone would reach only 0.25, so the 1 seen below must come
  // from complete() inside the update.
  transform.set_local_position(glm::vec3(0.0f));
  Tween hurried = slide();
  hurried.on_update([&] { hurried.complete(); });
  frames(1);
  EXPECT_FLOAT_EQ(x(), 1.0f);
  EXPECT_EQ(completions, 1);

  int again = 0;
  Tween self_killing = slide();
  // x is already 1, so this tween moves nothing yet still completes in its fourth frame. Killing
  // with completion from inside on_complete must not call it a second time.
  self_killing.on_complete([&] {
    ++again;
    self_killing.kill(true);
  });
  frames(4);
  EXPECT_EQ(again, 1);
  EXPECT_FALSE(self_killing.is_active());
}

TEST_F(TweenControlTest, CallbacksMayStartAndKillOtherTweens) {
  // Declared before the callback that captures it by reference; it is an empty handle until
  // assigned below, which happens before the first frame runs.
  Tween later;
  std::vector<double> chained_at;
  tweens.delayed_call(0.25f, [&] {
    later.kill();  // made after this call, so due to run after it in the same frame
    // Made at 0.25 s, this call is due at 0.25 + 0.25 = 0.5 s. If the frame that made it also
    // advanced it, it would fire too early.
    tweens.delayed_call(0.25f, [&] { chained_at.push_back(clock.time()); });
  });
  later = tweens.scale(transform, 2.0f, 1.0f);
  frames(4);
  EXPECT_FALSE(later.is_active());
  EXPECT_EQ(transform.local_scale().x, 1.0f) << "killed before its turn in the same frame";
  EXPECT_EQ(chained_at, std::vector<double>{0.5}) << "a tween made in a callback counts from that frame";
}

TEST_F(TweenTest, SequenceAppendsJoinsPausesAndCalls) {
  std::vector<std::string> events;
  // Returns a callback that records its name and the clock time. It copies the pointer because it
  // outlives this call, and cuts the time to four characters, so 0.250000 becomes 0.25.
  const auto note = [&](const char* what) {
    return [&events, this, what] {
      events.push_back(what + std::string("@") + std::to_string(clock.time()).substr(0, 4));
    };
  };
  engine::GameObject& other = scene.create("other");
  // The x and y moves both start at 0 s, the pause runs from 1 to 1.5 s, and the second x move
  // from 1.5 to 2.5 s, gaining 0.5 a frame. The inserted callback has an absolute time, so it
  // fires first although it is added last.
  const TweenSequence sequence =
      tweens.sequence()
          .append(tweens.move_local_x(transform, 1.0f, 1.0f).set_ease(Ease::Linear).on_complete(note("a")))
          .join(tweens.move_local_y(other.transform(), 1.0f, 0.5f).set_ease(Ease::Linear))
          .append_interval(0.5f)
          .append_callback(note("after pause"))
          .append(tweens.move_local_x(transform, 3.0f, 1.0f).set_ease(Ease::Linear))
          .insert_callback(0.25f, note("inserted"))
          .on_complete(note("done"));
  std::vector<float> xs;
  std::vector<float> ys;
  // Ten frames fill the 2.5 s; the eleventh shows that nothing moves after the end.
  for (int i = 0; i < 11; ++i) {
    frames(1);
    xs.push_back(x());
    ys.push_back(other.transform().local_position().y);
  }
  EXPECT_EQ(xs, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f, 1.0f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.0f}));
  EXPECT_EQ(ys, (std::vector<float>{0.5f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}));
  EXPECT_EQ(events, (std::vector<std::string>{"inserted@0.25", "a@1.00", "after pause@1.50", "done@2.50"}));
  EXPECT_FALSE(sequence.is_active());
  EXPECT_EQ(tweens.active_count(), 0u);
}

TEST_F(TweenTest, SequenceLoopsRestartFromItsFirstTween) {
  // A guide hand: to -1 and back to 1, forever.
  transform.set_local_position({1.0f, 0.0f, 0.0f});
  // The first move starts from the x = 1 set above. One loop lasts 2 s, or four frames of 0.5 s,
  // so the expected values repeat every four entries.
  tweens.sequence()
      .append(tweens.move_local_x(transform, -1.0f, 1.0f).set_ease(Ease::Linear))
      .append(tweens.move_local_x(transform, 1.0f, 1.0f).set_ease(Ease::Linear))
      .set_loops(-1);
  std::vector<float> xs;
  for (int i = 0; i < 12; ++i) {
    frames(1, 0.5);
    xs.push_back(x());
  }
  EXPECT_EQ(xs,
            (std::vector<float>{0.0f, -1.0f, 0.0f, 1.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.0f, -1.0f, 0.0f, 1.0f}));
}

TEST_F(TweenTest, YoyoSequencePlaysItsTweensBackwardsEveryOtherLoop) {
  // A badge wiggle: turns one after the other, a pause, then back again, forever; starts paused.
  const float angles[] = {-30.0f, 15.0f, -11.0f};
  TweenSequence wiggle = tweens.sequence();
  for (float angle : angles)
    wiggle.append(tweens.rotate(transform, glm::vec3(0.0f, 0.0f, angle), 0.25f).set_ease(Ease::Linear));
  wiggle.append_interval(0.5f).set_loops(-1, LoopType::Yoyo).pause();
  // Folds angles above 180 into negative ones, so 330 is compared as -30.
  const auto z = [this] {
    const float degrees = transform.local_euler_angles().z;
    return degrees > 180.0f ? degrees - 360.0f : degrees;
  };
  frames(2);
  EXPECT_NEAR(z(), 0.0f, 1e-3f) << "paused from the start";
  wiggle.play();
  std::vector<float> zs;
  // Twelve frames are 3 s: forward until 1.25 s, backwards until 2.5 s, then two frames of the
  // third loop, forward again.
  for (int i = 0; i < 12; ++i) {
    frames(1);
    zs.push_back(z());
  }
  // 1.25 s a loop: three turns of 0.25 s and the pause.
  const std::vector<float> expected{
      -30.0f, 15.0f,  -11.0f, -11.0f, -11.0f,  // forward, then the pause
      -11.0f, -11.0f, 15.0f,  -30.0f, 0.0f,    // the pause, then the turns backwards
      -30.0f, 15.0f};
  ASSERT_EQ(zs.size(), expected.size());
  for (std::size_t i = 0; i < zs.size(); ++i) EXPECT_NEAR(zs[i], expected[i], 1e-3f) << "frame " << i;
  EXPECT_TRUE(wiggle.is_playing());
}

TEST_F(TweenTest, SequenceMayHoldASequenceAndDelayedTweens) {
  engine::GameObject& other = scene.create("other");
  std::vector<double> inner_done;
  // Lasts 2 s: two moves of 0.5 s, played twice. With the delayed y move the outer loop takes 3 s,
  // so its two loops fill the twelve frames of 0.5 s.
  const TweenSequence inner = tweens.sequence()
                                  .append(tweens.move_local_x(transform, 1.0f, 0.5f).set_ease(Ease::Linear))
                                  .append(tweens.move_local_x(transform, 0.0f, 0.5f).set_ease(Ease::Linear))
                                  .set_loops(2)
                                  .on_complete([&] { inner_done.push_back(clock.time()); });
  tweens.sequence()
      .append(inner)
      .append(tweens.move_local_y(other.transform(), 1.0f, 0.5f).set_delay(0.5f).set_ease(Ease::Linear))
      .set_loops(2, LoopType::Yoyo);
  std::vector<float> xs;
  std::vector<float> ys;
  for (int i = 0; i < 12; ++i) {
    frames(1, 0.5);
    xs.push_back(x());
    ys.push_back(other.transform().local_position().y);
  }
  EXPECT_EQ(xs, (std::vector<float>{1, 0, 1, 0, 0, 0, 0, 0, 1, 0, 1, 0}));
  EXPECT_EQ(ys, (std::vector<float>{0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0})) << "0.5 s late, then back";
  EXPECT_EQ(inner_done, std::vector<double>{2.0}) << "played backwards, a nested sequence does not complete";
  EXPECT_EQ(tweens.active_count(), 0u);
}

TEST_F(TweenTest, CallbackMayKillItsOwnSequence) {
  std::vector<int> calls;
  TweenSequence sequence = tweens.sequence();
  // The three callbacks all sit at time 0 and fall due in the same frame, so the kill in the
  // second must stop the third as well as the move behind it.
  sequence.append_callback([&] { calls.push_back(1); })
      .append_callback([&] {
        calls.push_back(2);
        sequence.kill();
      })
      .append_callback([&] { calls.push_back(3); })
      .append(tweens.move_local_x(transform, 1.0f, 1.0f));
  frames(4);
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  EXPECT_FLOAT_EQ(x(), 0.0f);
  EXPECT_EQ(tweens.active_count(), 0u);
}

TEST_F(TweenTest, SequencePlaysOnWithoutATweenWhoseTargetWent) {
  engine::GameObject& doomed = scene.create("doomed");
  int done = 0;
  tweens.sequence()
      .append(tweens.scale(doomed.transform(), 2.0f, 1.0f))
      .join(tweens.move_local_x(transform, 1.0f, 1.0f).set_ease(Ease::Linear))
      .on_complete([&] { ++done; });
  frames(1);
  // The target goes 0.25 s into a 1 s sequence; the joined move must still reach its goal and the
  // sequence still complete.
  scene.destroy(doomed);
  frames(3);
  EXPECT_FLOAT_EQ(x(), 1.0f);
  EXPECT_EQ(done, 1);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(TweenTest, SequenceRefusesChangesOnceStartedAndNestedTweensAreSteeredThroughIt) {
  const Tween inner = tweens.move_local_x(transform, 1.0f, 1.0f).set_ease(Ease::Linear);
  const TweenSequence sequence = tweens.sequence().append(inner);
  inner.pause();
  EXPECT_EQ(problems.size(), 1u) << "pausing a nested tween is refused";
  EXPECT_TRUE(inner.is_playing()) << "it plays with its sequence";
  frames(1);
  sequence.append(tweens.scale(transform, 2.0f, 1.0f));
  EXPECT_EQ(problems.size(), 2u);
  // The two are the sequence and the loose scale tween; the nested move is not counted apart.
  EXPECT_EQ(tweens.active_count(), 2u) << "the refused tween plays on its own";
  // Appending a sequence to itself must leave it usable: the pause and complete() below still act
  // on it.
  sequence.append(sequence);
  sequence.pause();
  EXPECT_FALSE(inner.is_playing());
  frames(2);
  EXPECT_FLOAT_EQ(x(), 0.25f);
  sequence.complete();
  EXPECT_FLOAT_EQ(x(), 1.0f);
  EXPECT_FALSE(inner.is_active());
}

TEST_F(TweenTest, RewoundSequenceRestoresItsStartValues) {
  transform.set_local_position({5.0f, 0.0f, 0.0f});
  const TweenSequence sequence = tweens.sequence()
                                     .append(tweens.move_local_x(transform, 6.0f, 0.5f))
                                     .append(tweens.move_local_x(transform, 8.0f, 0.5f));
  // At 0.75 s the second move is under way, so the rewind has to go back past both moves, to 5 and
  // not to 6. No ease is set, so only end values are checked.
  frames(3);
  sequence.rewind();
  EXPECT_FLOAT_EQ(x(), 5.0f);
  sequence.play();
  frames(4);
  EXPECT_FLOAT_EQ(x(), 8.0f);
  EXPECT_FALSE(sequence.is_active());
}

}  // namespace
