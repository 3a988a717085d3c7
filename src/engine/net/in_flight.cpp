#include "engine/net/in_flight.h"

#include <condition_variable>
#include <mutex>

namespace engine {
namespace {

// Namespace-scope, so that they outlive the function-local shared pool and client whose leftover
// jobs release their holds at exit.
std::mutex count_mutex;
std::condition_variable idle;
std::size_t under_way = 0;

void release(void*) {
  {
    std::lock_guard lock(count_mutex);
    --under_way;
  }
  idle.notify_all();
}

}  // namespace

InFlight::Hold InFlight::hold() {
  {
    std::lock_guard lock(count_mutex);
    ++under_way;
  }
  // Should the control block fail to allocate, the deleter still runs and releases the count.
  return Hold(nullptr, &release);
}

std::size_t InFlight::count() {
  std::lock_guard lock(count_mutex);
  return under_way;
}

bool InFlight::wait_until_idle(std::chrono::milliseconds limit) {
  std::unique_lock lock(count_mutex);
  return idle.wait_for(lock, limit, [] { return under_way == 0; });
}

}  // namespace engine
