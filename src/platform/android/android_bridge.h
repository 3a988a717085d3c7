#pragma once
// The one way the game reaches the host application: static and instance calls by class and
// method name, routed to the installed host runtime.

#include <memory>
#include <string_view>

#include "platform/android/host_runtime.h"

namespace platform {

class AndroidBridge {
 public:
  /// Makes `host` the runtime every call goes to (nullptr: none; calls then throw HostError).
  static void install(std::shared_ptr<HostRuntime> host);
  /// The installed runtime, or nullptr.
  [[nodiscard]] static std::shared_ptr<HostRuntime> installed();

  /// A static method of a host class; throws HostError.
  static HostValue call_static(std::string_view class_name, std::string_view method, const HostArgs& args = {});
  /// A static field of a host class; throws HostError.
  [[nodiscard]] static HostValue get_static(std::string_view class_name, std::string_view field);
  /// A method of a host object; throws HostError.
  static HostValue call(const HostObject& target, std::string_view method, const HostArgs& args = {});
  /// The engine player's "currentActivity"; throws HostError.
  [[nodiscard]] static HostObject current_activity();

 private:
  [[nodiscard]] static std::shared_ptr<HostRuntime> require(std::string_view what);
};

}  // namespace platform
