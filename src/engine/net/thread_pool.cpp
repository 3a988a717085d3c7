#include "engine/net/thread_pool.h"

#include <exception>
#include <string>

#include "engine/log/log.h"
#include "engine/net/in_flight.h"

namespace engine {

ThreadPool::ThreadPool(std::size_t workers) {
  if (workers == 0) {
    Log::warning("thread pool asked for 0 workers; starting 1");
    workers = 1;
  }
  // Logging here also makes the log outlive a static pool, whose tasks may still log at exit.
  Log::message("thread pool: " + std::to_string(workers) + " workers");
  workers_.reserve(workers);
  for (std::size_t i = 0; i < workers; ++i) workers_.emplace_back([this] { work(); });
}

ThreadPool::~ThreadPool() {
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    // Destroyed outside the lock: a dropped task's captures may submit (and be refused) as they go.
    dropped.swap(tasks_);
  }
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
  if (!dropped.empty()) {
    Log::message("thread pool stopped; " + std::to_string(dropped.size()) + " queued tasks dropped");
  }
}

bool ThreadPool::submit(std::function<void()> task) {
  if (!task) {
    Log::error("thread pool: empty task ignored");
    return false;
  }
  {
    std::lock_guard lock(mutex_);
    if (stopping_) {
      Log::warning("thread pool is shutting down; task dropped");
      return false;
    }
    // Counted until the task has run (and started whatever it starts) or been dropped.
    tasks_.push_back([hold = InFlight::hold(), task = std::move(task)] { task(); });
  }
  wake_.notify_one();
  return true;
}

ThreadPool& ThreadPool::shared() {
  static ThreadPool pool;
  return pool;
}

void ThreadPool::work() {
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
      if (stopping_) return;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    run(task);
  }
}

void ThreadPool::run(const std::function<void()>& task) {
  try {
    task();
  } catch (const std::exception& e) {
    Log::exception(e);
  } catch (...) {
    Log::error("thread pool: a task threw a value that is not a std::exception");
  }
}

}  // namespace engine
