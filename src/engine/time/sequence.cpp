/*
 * Moves ownership of coroutine frames and records what a suspended sequence waits for. A Sequence
 * owns its frame until release hands it on. The awaiters write a WaitState into the promise, which
 * the scheduler later tests; they read the scheduler and id from the promise, so both must be set
 * before the frame first runs.
 */
#include "engine/time/sequence.h"

#include "engine/time/sequence_scheduler.h"

namespace engine {

Sequence& Sequence::operator=(Sequence&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = nullptr;
  }
  return *this;
}

Sequence::~Sequence() {
  if (handle_) handle_.destroy();
}

// Clearing the handle keeps the destructor from destroying a frame that now belongs to the caller.
Sequence::Handle Sequence::release() noexcept {
  Handle handle = handle_;
  handle_ = nullptr;
  return handle;
}

bool Sequence::ChildAwaiter::await_suspend(Handle parent) {
  SequenceScheduler& scheduler = *parent.promise().scheduler;
  child_id = scheduler.start_child(child, parent.promise().id);
  // Returning false lets the parent go on without suspending. A child that could not be started
  // has id 0, which is never running, and ends up here too.
  if (!scheduler.is_running(child_id)) return false;  // ended before its first wait
  parent.promise().wait = WaitState{WaitKind::Sequence, 0.0, 0, child_id};
  return true;
}

void WaitAwaiter::await_suspend(Sequence::Handle handle) noexcept {
  const SequenceScheduler& scheduler = *handle.promise().scheduler;
  const FrameClock& clock = scheduler.clock();
  WaitState state = wait;
  switch (state.kind) {
    // Turns a length into a point in time: wait(0.5f) at game time 10 gives 10.5.
    case WaitKind::GameTime: state.until += clock.time(); break;
    case WaitKind::RealTime: state.until += clock.realtime(); break;
    default: break;
  }
  state.since = state.kind == WaitKind::NextPhysicsStep ? scheduler.physics_steps() : clock.frame_count();
  handle.promise().wait = state;
}

WaitAwaiter wait(float seconds) noexcept { return {WaitState{WaitKind::GameTime, seconds, 0, 0}}; }
WaitAwaiter wait_realtime(float seconds) noexcept { return {WaitState{WaitKind::RealTime, seconds, 0, 0}}; }
WaitAwaiter next_frame() noexcept { return {WaitState{WaitKind::NextFrame, 0.0, 0, 0}}; }
WaitAwaiter next_physics_step() noexcept { return {WaitState{WaitKind::NextPhysicsStep, 0.0, 0, 0}}; }
WaitAwaiter wait_for(SequenceId id) noexcept { return {WaitState{WaitKind::Sequence, 0.0, 0, id}}; }

}  // namespace engine
