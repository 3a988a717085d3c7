/*
 * Checks coroutine sequences that a component starts and the scene resumes frame by frame. The
 * small coroutines write frame numbers or marker values into the Recorder they are given, and the
 * tests run a known number of frames and compare the list. Most tests run one frame before
 * starting a sequence, because the first frame only puts the clock at 0. The later tests cover how
 * sequences end: by themselves, with their owner, by a stop or by an exception.
 */
#include "engine/time/sequence.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/log/log.h"
#include "engine/scene/scene.h"

namespace {

using engine::Sequence;

struct Recorder : engine::Component {
  std::vector<std::int64_t> frames;
};

class SequenceTest : public ::testing::Test {
 protected:
  engine::FrameClock clock;
  engine::Scene scene{clock};
  Recorder& owner = scene.create("owner").add_component<Recorder>();

  void run_frames(int n, double dt) {
    for (int i = 0; i < n; ++i) scene.tick(dt, dt);
  }
};

Sequence wait_then_mark(Recorder& r, float seconds) {
  co_await engine::wait(seconds);
  r.frames.push_back(r.scene().clock().frame_count());
}

TEST_F(SequenceTest, WaitEndsOnTheFirstFrameThatReachedItsTime) {
  struct Case {
    double fps;
    std::int64_t frames_later;
  };
  // Each rate gets its own clock and scene. At 60 frames per second, 0.7 s is 42 frames, so a
  // sequence started in frame 5 must resume in frame 47.
  for (const Case c : {Case{60.0, 42}, Case{50.0, 35}, Case{30.0, 21}}) {
    engine::FrameClock local_clock;
    engine::Scene local{local_clock};
    auto& r = local.create("r").add_component<Recorder>();
    for (int i = 0; i < 5; ++i) local.tick(1.0 / c.fps, 1.0 / c.fps);
    const std::int64_t started = local_clock.frame_count();
    r.start_sequence(wait_then_mark(r, 0.7f));
    // Far more frames than the wait needs, so a sequence resumed twice would show up as a second
    // entry.
    for (int i = 0; i < 100; ++i) local.tick(1.0 / c.fps, 1.0 / c.fps);
    ASSERT_EQ(r.frames.size(), 1u) << c.fps << " fps";
    EXPECT_EQ(r.frames[0] - started, c.frames_later) << c.fps << " fps";
  }
}

Sequence three_frames(Recorder& r) {
  for (int i = 0; i < 3; ++i) {
    co_await engine::next_frame();
    r.frames.push_back(r.scene().clock().frame_count());
  }
}

TEST_F(SequenceTest, NextFrameResumesOncePerFrame) {
  run_frames(1, 0.02);
  // Started after frame 1, it resumes in frames 2, 3 and 4 and then ends; the two remaining frames
  // add nothing.
  owner.start_sequence(three_frames(owner));
  run_frames(5, 0.02);
  EXPECT_EQ(owner.frames, (std::vector<std::int64_t>{2, 3, 4}));
}

Sequence count_physics_steps(Recorder& r) {
  for (;;) {
    co_await engine::next_physics_step();
    // Records the number of physics steps here, not the frame number as the other coroutines do.
    r.frames.push_back(r.scene().sequences().physics_steps());
  }
}

TEST_F(SequenceTest, PhysicsStepWaitsFollowTheFixedStep) {
  run_frames(1, 0.01);
  owner.start_sequence(count_physics_steps(owner));
  run_frames(10, 0.01);  // 0.1 s of game time is five steps of 0.02 s
  EXPECT_EQ(owner.frames.size(), 5u);
}

TEST_F(SequenceTest, RealtimeWaitIgnoresTheTimeScale) {
  run_frames(1, 0.1);
  clock.set_time_scale(0.0);
  owner.start_sequence(wait_then_mark(owner, 5.0f));
  Recorder& realtime = scene.create("rt").add_component<Recorder>();
  // The lambda captures nothing and takes its Recorder as a parameter. The closure is a temporary
  // that is gone before the coroutine resumes, so captures would dangle, while parameters live in
  // the coroutine's own frame.
  realtime.start_sequence([](Recorder& r) -> Sequence {
    co_await engine::wait_realtime(0.5f);
    r.frames.push_back(r.scene().clock().frame_count());
  }(realtime));
  // Real time is 0 in frame 1 and grows by 0.1 s per frame, so the 0.5 s are reached in frame 6.
  run_frames(10, 0.1);
  EXPECT_TRUE(owner.frames.empty()) << "game time stood still";
  EXPECT_EQ(realtime.frames, (std::vector<std::int64_t>{6}));
}

Sequence child(Recorder& r) {
  co_await engine::wait(0.1f);
  r.frames.push_back(-1);
}

// Waits for the same work in two ways: first by awaiting the child directly, then by starting it
// as a sequence of its own and waiting for its id.
Sequence parent(Recorder& r) {
  co_await child(r);
  r.frames.push_back(r.scene().clock().frame_count());
  const engine::SequenceId other = r.start_sequence(child(r));
  co_await engine::wait_for(other);
  r.frames.push_back(-2);
}

TEST_F(SequenceTest, AwaitingAnotherSequenceWaitsForItsEnd) {
  run_frames(1, 0.05);
  owner.start_sequence(parent(owner));
  // Started at time 0 in frame 1, the child's 0.1 s end in frame 3, and the parent goes on in that
  // same frame. The second child adds -1 two frames later, followed by the parent's -2.
  run_frames(10, 0.05);
  ASSERT_EQ(owner.frames.size(), 4u);
  EXPECT_EQ(owner.frames[0], -1);
  EXPECT_EQ(owner.frames[1], 3);
  EXPECT_EQ(owner.frames[2], -1);
  EXPECT_EQ(owner.frames[3], -2);
  EXPECT_EQ(scene.sequences().count(), 0u);
}

Sequence forever(Recorder& r) {
  for (;;) {
    co_await engine::next_frame();
    r.frames.push_back(0);
  }
}

TEST_F(SequenceTest, SequencesStopWithTheirOwnerOrWhenStopped) {
  Recorder& doomed = scene.create("doomed").add_component<Recorder>();
  doomed.start_sequence(forever(doomed));
  const engine::SequenceId id = owner.start_sequence(forever(owner));
  run_frames(3, 0.02);
  // One sequence loses its owner and the other is stopped by id. Both must be gone, and the
  // owner's list must stay at the three entries made before.
  scene.destroy(doomed.game_object());
  owner.stop_sequence(id);
  run_frames(3, 0.02);
  EXPECT_EQ(scene.sequences().count(), 0u);
  EXPECT_EQ(owner.frames.size(), 3u);
}

TEST_F(SequenceTest, DeactivatingTheObjectStopsItsSequences) {
  owner.start_sequence(forever(owner));
  run_frames(2, 0.02);
  owner.game_object().set_active(false);
  // Checked without running another frame: deactivation removes the sequence at once.
  EXPECT_EQ(scene.sequences().count(), 0u);
}

Sequence throws_after_a_frame(Recorder& r) {
  co_await engine::next_frame();
  r.frames.push_back(1);
  throw std::runtime_error("sequence failed");
}

TEST_F(SequenceTest, ExceptionIsLoggedAndEndsOnlyThatSequence) {
  std::vector<engine::LogRecord> errors;
  const auto id = engine::Log::subscribe([&](const engine::LogRecord& r) {
    if (r.type == engine::LogType::Exception) errors.push_back(r);
  });
  run_frames(1, 0.02);
  owner.start_sequence(throws_after_a_frame(owner));
  Recorder& other = scene.create("other").add_component<Recorder>();
  other.start_sequence(forever(other));
  run_frames(3, 0.02);
  // The subscriber writes to the local `errors`, so it must be removed before a fatal check can
  // leave the test.
  engine::Log::unsubscribe(id);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].condition.find("sequence failed"), std::string::npos);
  EXPECT_EQ(other.frames.size(), 3u) << "the other sequence goes on";
  EXPECT_EQ(scene.sequences().count(), 1u);
}

TEST_F(SequenceTest, SequenceRunsSynchronouslyToItsFirstWait) {
  run_frames(1, 0.02);
  owner.start_sequence([](Recorder& r) -> Sequence {
    r.frames.push_back(7);
    co_await engine::next_frame();
  }(owner));
  // No frame has run since the start, so the 7 was written inside start_sequence.
  EXPECT_EQ(owner.frames, (std::vector<std::int64_t>{7}));
}

}  // namespace
