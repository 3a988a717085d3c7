#pragma once
// The locked first-in first-out queue behind the main-thread dispatchers: any thread appends work,
// the main thread takes it all once a frame and runs it.

#include <deque>
#include <functional>
#include <mutex>
#include <variant>

#include "engine/scene/component.h"
#include "engine/time/sequence.h"

namespace framework {

/// One piece of main-thread work: a callback, or a timed sequence to start on the dispatcher.
using DispatchWork = std::variant<std::function<void()>, engine::Sequence>;

class DispatchQueue {
 public:
  /// Appends `work`; safe from any thread.
  void push(DispatchWork work);
  /// Removes and returns everything queued so far, oldest first.
  [[nodiscard]] std::deque<DispatchWork> take_all();

 private:
  // The dispatcher lock. Lock order: dispatcher lock before reply-queue lock, never the reverse:
  // code that holds a reply-queue lock must not enqueue here. The drain runs the work after
  // releasing this lock, so work may enqueue more (it runs next frame).
  std::mutex mutex_;
  std::deque<DispatchWork> work_;
};

/// Runs one piece of work for `dispatcher`: a callback is called (what it throws is logged), a
/// sequence is started on the dispatcher.
void run_dispatch_work(DispatchWork& work, engine::Component& dispatcher);

}  // namespace framework
