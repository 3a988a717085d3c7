#pragma once
// The device facts of the red-packet login, gathered on first use.

#include <string>

namespace kavo {

class DeviceInfo {
 public:
  /// The facts of this device, gathered once.
  [[nodiscard]] static const DeviceInfo& Instance();

  std::string Device = "android";
  std::string DeviceType;
  std::string DeviceVersion;
  /// The Android ID; the only fact sent.
  std::string DeviceIdfa;
  std::string DeviceUDID;
  std::string AppVersion;
};

}  // namespace kavo
