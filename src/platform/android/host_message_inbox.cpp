/*
 * Keeps host messages in one process-wide queue behind a mutex: Post appends, and Take moves out
 * one object's messages while the rest keep their order.
 */
#include "platform/android/host_message_inbox.h"

#include <deque>
#include <mutex>
#include <utility>

#include "engine/log/log.h"

namespace platform {
namespace {

struct Inbox {
  std::mutex lock;
  std::deque<HostMessage> messages;
};

Inbox& inbox() {
  static Inbox shared;
  return shared;
}

}  // namespace

void HostMessageInbox::Post(std::string object, std::string method, std::string text) {
  Inbox& box = inbox();
  bool dropped = false;
  {
    const std::lock_guard guard(box.lock);
    box.messages.push_back(HostMessage{std::move(object), std::move(method), std::move(text)});
    // Each post adds one message, so removing one is enough: the 1025th pushes out the first and
    // 1024 remain.
    if (box.messages.size() > kCapacity) {
      box.messages.pop_front();
      dropped = true;
    }
  }
  // Logged after the lock is released, so writing the warning does not hold up other threads.
  if (dropped) engine::Log::warning("HostMessageInbox: full; the oldest host message was dropped");
}

std::vector<HostMessage> HostMessageInbox::Take(std::string_view object) {
  Inbox& box = inbox();
  std::vector<HostMessage> taken;
  const std::lock_guard guard(box.lock);
  for (auto it = box.messages.begin(); it != box.messages.end();) {
    if (it->object == object) {
      taken.push_back(std::move(*it));
      it = box.messages.erase(it);
    } else {
      ++it;
    }
  }
  return taken;
}

}  // namespace platform
