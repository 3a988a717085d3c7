#pragma once
// What a host runtime supplies behind the bridge: a JNI host on Android, the desktop host here.

#include <string_view>

#include "platform/android/host_value.h"

namespace platform {

/// Every call may throw HostError; the bridge lets it through to the caller.
class HostRuntime {
 public:
  virtual ~HostRuntime() = default;
  /// A static method of `class_name`.
  virtual HostValue call_static(std::string_view class_name, std::string_view method, const HostArgs& args) = 0;
  /// A static field of `class_name`.
  virtual HostValue get_static(std::string_view class_name, std::string_view field) = 0;
  /// A method of the host object `target`.
  virtual HostValue call(const HostObject& target, std::string_view method, const HostArgs& args) = 0;
};

}  // namespace platform
