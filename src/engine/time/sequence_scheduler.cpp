/*
 * Owns the frames of started sequences in a map by id and decides when each one runs. A sequence
 * runs inside start up to its first wait, then again whenever a frame pass, a physics pass or the
 * end of an awaited sequence finds it due. Each run goes through resume, which tracks the
 * executing ids in running_ and ends the sequence when it is done or was asked to stop. Since
 * running a sequence can start or stop others, loops work on copied id lists and look each id up
 * again.
 */
#include "engine/time/sequence_scheduler.h"

#include <algorithm>
#include <stdexcept>

#include "engine/log/log.h"

namespace engine {
namespace {
// Waits are given in float seconds (0.1f is 1.5e-9 above 0.1); far below one frame.
constexpr double kEpsilon = 1e-5;
}  // namespace

SequenceScheduler::~SequenceScheduler() {
  for (auto& [id, entry] : entries_) entry.handle.destroy();
}

// Returns 0 for an empty sequence. The id may already have ended on return, if the sequence never
// waited.
SequenceId SequenceScheduler::start(Sequence sequence, LifeView owner, const void* owner_key) {
  const Sequence::Handle handle = sequence.release();
  if (!handle) return 0;
  const SequenceId id = adopt(handle, std::move(owner), owner_key);
  resume(id);
  return id;
}

// Takes ownership of the child, so it destroys the frame when the parent is unknown. The child
// inherits the parent's owner and key, so stop_owner reaches it as well.
SequenceId SequenceScheduler::start_child(Sequence::Handle child, SequenceId parent) {
  const auto it = entries_.find(parent);
  if (!child || it == entries_.end()) {
    if (child) child.destroy();
    return 0;
  }
  const SequenceId id = adopt(child, it->second.owner, it->second.owner_key);
  resume(id);
  return id;
}

SequenceId SequenceScheduler::adopt(Sequence::Handle handle, LifeView owner, const void* owner_key) {
  const SequenceId id = next_id_++;
  // Must come before the first resume, because the awaiters read both fields.
  handle.promise().scheduler = this;
  handle.promise().id = id;
  entries_.emplace(id, Entry{handle, std::move(owner), owner_key, false});
  return id;
}

void SequenceScheduler::stop(SequenceId id) {
  const auto it = entries_.find(id);
  if (it == entries_.end()) return;
  // A frame that is executing cannot be destroyed; it goes once it suspends.
  if (std::find(running_.begin(), running_.end(), id) != running_.end()) {
    // resume checks this flag as soon as the frame gives control back.
    it->second.stop_requested = true;
    return;
  }
  it->second.handle.destroy();
  entries_.erase(it);
  wake_waiters_of(id);
}

void SequenceScheduler::stop_owner(const void* owner_key) {
  // stop erases entries and can wake waiters that add new ones, so the ids are gathered before the
  // map changes.
  std::vector<SequenceId> ids;
  for (const auto& [id, entry] : entries_)
    if (entry.owner_key == owner_key) ids.push_back(id);
  for (SequenceId id : ids) stop(id);
}

bool SequenceScheduler::is_running(SequenceId id) const { return entries_.contains(id); }

void SequenceScheduler::resume_frame() { resume_due(false); }

void SequenceScheduler::resume_physics_step() {
  // Counted before the pass, so a wait begun at step 4 is due when the count becomes 5.
  ++physics_steps_;
  resume_due(true);
}

bool SequenceScheduler::is_due(const WaitState& wait, bool physics) const {
  if (physics) return wait.kind == WaitKind::NextPhysicsStep && physics_steps_ > wait.since;
  // Without this, a wait of 0 seconds could resume again in the frame in which it began.
  const bool later_frame = clock_.frame_count() > wait.since;
  switch (wait.kind) {
    case WaitKind::GameTime: return later_frame && clock_.time() + kEpsilon >= wait.until;
    case WaitKind::RealTime: return later_frame && clock_.realtime() + kEpsilon >= wait.until;
    case WaitKind::NextFrame: return later_frame;
    case WaitKind::Sequence: return !is_running(wait.awaited);
    default: return false;
  }
}

void SequenceScheduler::resume_due(bool physics) {
  std::vector<SequenceId> due;
  // Ids ascend, so older sequences run first. One started during this pass is not in the list and
  // is first tested in the next.
  for (const auto& [id, entry] : entries_) due.push_back(id);
  for (SequenceId id : due) {
    const auto it = entries_.find(id);
    if (it == entries_.end()) continue;
    if (it->second.owner.expired()) {
      stop(id);
      continue;
    }
    if (is_due(it->second.handle.promise().wait, physics)) resume(id);
  }
}

void SequenceScheduler::resume(SequenceId id) {
  Sequence::Handle handle = entries_.at(id).handle;
  // Clears the met wait; the next co_await writes a new one.
  handle.promise().wait = WaitState{};
  running_.push_back(id);
  handle.resume();
  running_.pop_back();
  // The entry still exists here unless finish removes it, as stop only flags a running sequence.
  if (handle.done() || entries_.at(id).stop_requested) finish(id);
}

void SequenceScheduler::finish(SequenceId id) {
  const auto it = entries_.find(id);
  // The error lives in the promise, so it is copied before the frame is destroyed.
  const std::exception_ptr error = it->second.handle.promise().error;
  it->second.handle.destroy();
  // Erased before the waiters wake, so is_running(id) is already false for them.
  entries_.erase(it);
  if (error) log_failure(error);
  // A failed sequence wakes its waiters like any other; the error is logged and not passed on to
  // them.
  wake_waiters_of(id);
}

void SequenceScheduler::log_failure(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    Log::exception(e);
  } catch (...) {
    Log::error("a timed sequence ended with an unknown exception");
  }
}

void SequenceScheduler::wake_waiters_of(SequenceId ended) {
  std::vector<SequenceId> waiters;
  for (const auto& [id, entry] : entries_) {
    const WaitState& wait = entry.handle.promise().wait;
    if (wait.kind == WaitKind::Sequence && wait.awaited == ended && !entry.owner.expired()) waiters.push_back(id);
  }
  // A parent goes on in the same frame its child ends, as if the child were part of it.
  for (SequenceId id : waiters)
    if (entries_.contains(id) && std::find(running_.begin(), running_.end(), id) == running_.end()) resume(id);
}

}  // namespace engine
