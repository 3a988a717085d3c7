/*
 * Runs posted functions one at a time on a thread that starts with the object and ends after the
 * queue is drained.
 */
#include "platform/desktop/host_thread.h"

#include <exception>
#include <utility>

#include "engine/log/log.h"

namespace platform::desktop {

HostThread::HostThread() : thread_([this](const std::stop_token& stop) { run(stop); }) {}

HostThread::~HostThread() {
  thread_.request_stop();
  thread_.join();
}

void HostThread::post(std::function<void()> work) {
  {
    const std::lock_guard guard(lock_);
    queue_.push_back(std::move(work));
  }
  wake_.notify_one();
}

void HostThread::run(const std::stop_token& stop) {
  std::unique_lock guard(lock_);
  while (true) {
    // Wakes for work or a stop request. Work is run with the lock released, so it may itself call
    // post().
    wake_.wait(guard, stop, [this] { return !queue_.empty(); });
    if (queue_.empty()) return;  // stopped with nothing left to do
    std::function<void()> work = std::move(queue_.front());
    queue_.pop_front();
    guard.unlock();
    try {
      work();
    } catch (const std::exception& e) {
      engine::Log::exception(e);
    }
    guard.lock();
  }
}

}  // namespace platform::desktop
