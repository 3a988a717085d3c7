#pragma once
// A fixed set of worker threads running queued tasks in order of submission; the game starts its
// HTTP exchanges here so that the main thread never waits.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class ThreadPool {
 public:
  static constexpr std::size_t kDefaultWorkers = 4;

  /// Starts `workers` threads (at least one). Usually 4.
  explicit ThreadPool(std::size_t workers = kDefaultWorkers);
  /// Lets the running tasks finish and drops the queued ones (logged), so that shutdown never waits
  /// for a backlog; then joins the workers.
  ~ThreadPool();

  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;

  /// Queues a task for a worker. A task that throws is logged and the worker carries on. Returns
  /// false (and drops the task) once the pool is shutting down. InFlight counts the task until it
  /// has run or been dropped.
  bool submit(std::function<void()> task);

  /// Number of worker threads.
  [[nodiscard]] std::size_t worker_count() const noexcept { return workers_.size(); }

  /// The process-wide pool of the game, created with the default size on first use.
  [[nodiscard]] static ThreadPool& shared();

 private:
  void work();
  static void run(const std::function<void()>& task);

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace engine
