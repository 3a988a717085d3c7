#include "server/header_clock.h"

#include <sys/socket.h>

#include <cstring>

namespace server {
namespace {

// How often late connections are looked for: a small part of any sensible allowance.
constexpr std::chrono::milliseconds kSweep{100};

}  // namespace

HeaderClock::HeaderClock(std::chrono::milliseconds allowed)
    : allowed_(allowed), sweeper_([this](const std::stop_token& stop) {
        std::unique_lock lock(mutex_);
        while (!stop.stop_requested()) {
          wake_.wait_for(lock, stop, kSweep, [] { return false; });
          cut_off_late(Clock::now());
        }
      }) {}

HeaderClock::~HeaderClock() {
  sweeper_.request_stop();
  sweeper_.join();
}

void HeaderClock::opened(const void* key, int fd) {
  Entry entry{fd, Clock::now() + allowed_};
  entry.peer_size = sizeof(entry.peer);
  if (getpeername(fd, reinterpret_cast<sockaddr*>(&entry.peer), &entry.peer_size) != 0) return;
  std::lock_guard lock(mutex_);
  connections_[key] = entry;
}

void HeaderClock::headers_arrived(const void* key) { set_due(key, Clock::time_point::max()); }

void HeaderClock::replied(const void* key) { set_due(key, Clock::now() + allowed_); }

void HeaderClock::closed(const void* key) {
  std::lock_guard lock(mutex_);
  connections_.erase(key);
}

void HeaderClock::set_due(const void* key, Clock::time_point due) {
  std::lock_guard lock(mutex_);
  const auto found = connections_.find(key);
  if (found != connections_.end()) found->second.due = due;
}

// Shutting the socket down (not closing it) lets the HTTP library see the end and close the
// connection itself. The peer is compared first, so that a socket number the library has closed
// and given to a new connection is never cut off in its place.
void HeaderClock::cut_off_late(Clock::time_point now) {
  for (auto& [key, entry] : connections_) {
    if (entry.due > now) continue;
    entry.due = Clock::time_point::max();
    sockaddr_storage peer{};
    socklen_t size = sizeof(peer);
    if (getpeername(entry.fd, reinterpret_cast<sockaddr*>(&peer), &size) == 0 && size == entry.peer_size &&
        std::memcmp(&peer, &entry.peer, size) == 0) {
      ::shutdown(entry.fd, SHUT_RDWR);
    }
  }
}

}  // namespace server
