#pragma once
// A thread of the desktop host on which it calls the game back, as the Android host does from its
// own threads. Work runs in the order posted; the destructor finishes what was posted.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform::desktop {

class HostThread {
 public:
  HostThread();
  ~HostThread();
  HostThread(const HostThread&) = delete;
  HostThread& operator=(const HostThread&) = delete;

  /// Queues `work` to run on the host thread; safe from any thread.
  void post(std::function<void()> work);

 private:
  void run(const std::stop_token& stop);

  std::mutex lock_;
  std::condition_variable_any wake_;
  std::deque<std::function<void()>> queue_;
  std::jthread thread_;
};

}  // namespace platform::desktop
