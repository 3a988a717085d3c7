/*
 * Passes work between threads through a locked queue and runs single pieces on behalf of a
 * dispatcher.
 */
#include "framework/core/dispatch_queue.h"

#include <exception>
#include <utility>

#include "engine/log/log.h"

namespace framework {

void DispatchQueue::push(DispatchWork work) {
  // Dispatcher lock before reply-queue lock: never enqueue while holding a reply-queue lock.
  std::lock_guard lock(mutex_);
  work_.push_back(std::move(work));
}

std::deque<DispatchWork> DispatchQueue::take_all() {
  std::deque<DispatchWork> taken;
  std::lock_guard lock(mutex_);
  // Swapping with an empty deque keeps the lock short and leaves later pushes for the next take.
  taken.swap(work_);
  return taken;
}

void run_dispatch_work(DispatchWork& work, engine::Component& dispatcher) {
  if (auto* sequence = std::get_if<engine::Sequence>(&work)) {
    // Moved out of the variant, so each piece can be run only once.
    dispatcher.start_sequence(std::move(*sequence));
    return;
  }
  const auto& action = std::get<std::function<void()>>(work);
  // Calling an empty std::function would throw std::bad_function_call.
  if (!action) return;
  try {
    action();
  } catch (const std::exception& e) {
    engine::Log::exception(e);
  } catch (...) {
    engine::Log::error("a main-thread dispatcher action threw an unknown exception");
  }
}

}  // namespace framework
