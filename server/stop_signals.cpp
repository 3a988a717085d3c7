#include "server/stop_signals.h"

#include <pthread.h>

#include <csignal>
#include <ctime>
#include <utility>

namespace server {
namespace {

sigset_t stop_set() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  return set;
}

}  // namespace

void block_stop_signals() {
  const sigset_t set = stop_set();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

StopSignalWaiter::StopSignalWaiter(std::function<void(int)> on_stop)
    : waiter_([this, on_stop = std::move(on_stop)] {
        const sigset_t set = stop_set();
        // A short wait in a loop lets the destructor end the thread without sending it a signal.
        const timespec tick{0, 100'000'000};
        while (!quit_) {
          const int signal = sigtimedwait(&set, nullptr, &tick);
          if (signal > 0) {
            on_stop(signal);
            return;
          }
        }
      }) {}

StopSignalWaiter::~StopSignalWaiter() {
  quit_ = true;
  waiter_.join();
}

}  // namespace server
