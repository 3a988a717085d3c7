#pragma once
// SIGINT and SIGTERM turned into a call on a thread of our own, so that shutdown runs ordinary
// code instead of a signal handler.

#include <atomic>
#include <functional>
#include <thread>

namespace server {

/// Blocks SIGINT and SIGTERM in the calling thread; call it before any other thread starts, so that
/// every thread inherits the mask and only the waiter below takes them.
void block_stop_signals();

class StopSignalWaiter {
 public:
  /// Starts waiting; the first SIGINT or SIGTERM calls `on_stop(signal number)` once, on the
  /// waiting thread.
  explicit StopSignalWaiter(std::function<void(int)> on_stop);
  /// Ends the waiting thread; a signal from then on stays pending.
  ~StopSignalWaiter();

  StopSignalWaiter(const StopSignalWaiter&) = delete;
  StopSignalWaiter& operator=(const StopSignalWaiter&) = delete;

 private:
  std::atomic<bool> quit_{false};
  std::thread waiter_;
};

}  // namespace server
