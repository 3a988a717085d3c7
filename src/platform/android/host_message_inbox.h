#pragma once
// Messages the host application addresses to a scene object by name: a host thread posts one
// text for one of the object's operations, and the object takes its own on the main thread.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct HostMessage {
  std::string object;  // name of the receiving scene object
  std::string method;  // "NativeTrackEvent"
  std::string text;
};

class HostMessageInbox {
 public:
  /// How many messages wait at most; beyond it the oldest is dropped (logged).
  static constexpr std::size_t kCapacity = 1024;

  /// Queues `text` for `method` of the object named `object`; safe from any thread.
  static void Post(std::string object, std::string method, std::string text);
  /// Removes and returns the messages for `object`, oldest first.
  [[nodiscard]] static std::vector<HostMessage> Take(std::string_view object);
};

}  // namespace platform
