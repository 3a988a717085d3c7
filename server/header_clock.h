#pragma once
// Cuts off connections whose request line and headers do not arrive in time. The HTTP library
// only times out a connection that sends nothing at all, so a client trickling one byte at a time
// could otherwise keep a connection for ever.

#include <sys/socket.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <thread>
#include <unordered_map>

namespace server {

class HeaderClock {
 public:
  /// Connections get `allowed` for each request's headers, counted from the connection's start
  /// or from the reply to its previous request.
  explicit HeaderClock(std::chrono::milliseconds allowed);
  ~HeaderClock();
  HeaderClock(const HeaderClock&) = delete;
  HeaderClock& operator=(const HeaderClock&) = delete;

  /// A connection on socket `fd` was accepted; `key` names it in the calls below.
  void opened(const void* key, int fd);
  /// Its headers are in: no deadline while the request is read and answered.
  void headers_arrived(const void* key);
  /// Its reply is sent: the next request's headers are due.
  void replied(const void* key);
  /// The connection is closing; its socket must not be touched any more.
  void closed(const void* key);

 private:
  using Clock = std::chrono::steady_clock;
  struct Entry {
    int fd = -1;
    Clock::time_point due = Clock::time_point::max();
    sockaddr_storage peer{};
    socklen_t peer_size = 0;
  };
  void set_due(const void* key, Clock::time_point due);
  void cut_off_late(Clock::time_point now);

  std::chrono::milliseconds allowed_;
  std::mutex mutex_;
  std::unordered_map<const void*, Entry> connections_;
  std::condition_variable_any wake_;
  std::jthread sweeper_;
};

}  // namespace server
