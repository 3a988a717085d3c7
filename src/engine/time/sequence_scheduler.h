#pragma once
// Runs the timed sequences of one scene: starts them, resumes them when their waits are met and
// destroys them when they end, are stopped, or their owner is gone.

#include <cstddef>
#include <map>
#include <vector>

#include "engine/scene/life.h"
#include "engine/time/frame_clock.h"
#include "engine/time/sequence.h"

namespace engine {

class SequenceScheduler {
 public:
  explicit SequenceScheduler(const FrameClock& clock) : clock_(clock) {}
  SequenceScheduler(const SequenceScheduler&) = delete;
  SequenceScheduler& operator=(const SequenceScheduler&) = delete;
  ~SequenceScheduler();

  /// Runs `sequence` up to its first wait; it lives while `owner` lives. `owner_key` groups the
  /// sequences of one owner for stop_owner.
  SequenceId start(Sequence sequence, LifeView owner, const void* owner_key);
  /// Stops one sequence; its frame is destroyed without resuming.
  void stop(SequenceId id);
  /// Stops every sequence started with `owner_key`.
  void stop_owner(const void* owner_key);
  [[nodiscard]] bool is_running(SequenceId id) const;
  [[nodiscard]] std::size_t count() const noexcept { return entries_.size(); }

  /// Resumes the sequences waiting on time, the next frame or another sequence; once per frame.
  void resume_frame();
  /// Resumes the sequences waiting for a physics step; after each step.
  void resume_physics_step();

  [[nodiscard]] const FrameClock& clock() const noexcept { return clock_; }
  [[nodiscard]] std::int64_t physics_steps() const noexcept { return physics_steps_; }

 private:
  struct Entry {
    Sequence::Handle handle;
    LifeView owner;
    const void* owner_key = nullptr;
    bool stop_requested = false;
  };

  SequenceId start_child(Sequence::Handle child, SequenceId parent);
  SequenceId adopt(Sequence::Handle handle, LifeView owner, const void* owner_key);
  [[nodiscard]] bool is_due(const WaitState& wait, bool physics) const;
  void resume(SequenceId id);
  void finish(SequenceId id);
  void resume_due(bool physics);
  void wake_waiters_of(SequenceId ended);
  static void log_failure(const std::exception_ptr& error);

  friend struct Sequence::ChildAwaiter;

  const FrameClock& clock_;
  std::map<SequenceId, Entry> entries_;
  std::vector<SequenceId> running_;  // sequences being resumed, innermost last
  SequenceId next_id_ = 1;
  std::int64_t physics_steps_ = 0;
};

}  // namespace engine
