/*
 * Exercises the thread pool's promises: its workers run tasks in parallel, a throwing task does
 * not cost a worker, and shutdown drops what is still queued. The tasks share locals with the test
 * through references, guarded by a mutex or held in atomics.
 */
#include "engine/net/thread_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "engine/log/log.h"

namespace {

using namespace std::chrono_literals;

// Every wait is bounded so that a broken pool fails the test instead of hanging it.
constexpr auto kPatience = 10s;

TEST(ThreadPoolTest, AllWorkersRunTasksAtOnce) {
  engine::ThreadPool pool;
  ASSERT_EQ(pool.worker_count(), 4u);
  std::mutex mutex;
  std::condition_variable changed;
  int started = 0;
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    // Each task counts itself in and then waits for the other three, which frees the mutex for
    // them. With fewer than four tasks running together, the first would time out and record a
    // number below 4.
    pool.submit([&] {
      std::unique_lock lock(mutex);
      ++started;
      changed.notify_all();
      changed.wait_for(lock, kPatience, [&] { return started == 4; });
      seen.push_back(started);
      changed.notify_all();
    });
  }
  // The predicate is checked before waiting, so it does not matter if the tasks finished before
  // this thread took the lock.
  std::unique_lock lock(mutex);
  ASSERT_TRUE(changed.wait_for(lock, kPatience, [&] { return seen.size() == 4; }));
  EXPECT_EQ(seen, std::vector<int>(4, 4)) << "each task must have seen all four running together";
}

TEST(ThreadPoolTest, NoWorkersAsksForOne) { EXPECT_EQ(engine::ThreadPool(0).worker_count(), 1u); }

TEST(ThreadPoolTest, ThrowingTasksAreLoggedAndTheWorkerCarriesOn) {
  engine::Log::set_main_thread();
  std::vector<engine::LogRecord> records;
  const auto id = engine::Log::subscribe([&](const engine::LogRecord& record) { records.push_back(record); });
  std::atomic<bool> later_ran = false;
  {
    // With a single worker, the third task can run only if that same worker survived both throws,
    // one of which is not a std::exception.
    engine::ThreadPool pool(1);
    pool.submit([] { throw std::runtime_error("task boom"); });
    pool.submit([] { throw 42; });
    pool.submit([&] { later_ran = true; });
    const auto give_up = std::chrono::steady_clock::now() + kPatience;
    while (!later_ran && std::chrono::steady_clock::now() < give_up) std::this_thread::sleep_for(1ms);
  }
  // Delivered after the pool's scope has ended, when its worker can log nothing more.
  engine::Log::deliver_pending();
  engine::Log::unsubscribe(id);
  EXPECT_TRUE(later_ran);
  bool exception_logged = false;
  for (const auto& record : records) {
    exception_logged |=
        record.type == engine::LogType::Exception && record.condition.find("task boom") != std::string::npos;
  }
  EXPECT_TRUE(exception_logged);
}

TEST(ThreadPoolTest, ShutdownFinishesTheRunningTaskAndDropsTheQueue) {
  auto pool = std::make_unique<engine::ThreadPool>(1);
  std::atomic<bool> started = false;
  std::atomic<bool> refused = false;
  std::atomic<int> queued_runs = 0;
  // The task needs a plain pointer, because reset() empties the unique_ptr before the pool's
  // destructor runs.
  engine::ThreadPool* raw = pool.get();
  pool->submit([&] {
    started = true;
    // Keeps the only worker busy until the destructor has begun.
    const auto give_up = std::chrono::steady_clock::now() + kPatience;
    while (!refused && std::chrono::steady_clock::now() < give_up) {
      // Until shutdown begins these submits succeed and pile up behind the running task; none of
      // them may run later, so queued_runs must stay at 0.
      refused = !raw->submit([&] { ++queued_runs; });
      std::this_thread::sleep_for(1ms);
    }
  });
  pool->submit([&] { ++queued_runs; });
  while (!started) std::this_thread::sleep_for(1ms);
  // Called only once the first task has started, or that task could be dropped with the queue. The
  // destructor blocks until the task returns, and the task returns once a submit is refused.
  pool.reset();
  EXPECT_TRUE(refused) << "submit must refuse once shutdown has begun";
  EXPECT_EQ(queued_runs, 0) << "queued tasks are dropped, not run";
}

}  // namespace
