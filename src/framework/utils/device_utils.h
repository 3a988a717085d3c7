#pragma once
// The device identifiers the trackers and the account rest on.

#include <string>

namespace KavoGames::Utils {

class DeviceUtils {
 public:
  /// The Android ID; host errors (platform::HostError) reach the caller.
  [[nodiscard]] static std::string getDeviceIdfa();
  /// A stable identifier of this device: the MD5 of its Android ID, or the generated device ID
  /// (GameUtils::GetUDID) when the host gives none.
  [[nodiscard]] static std::string getDeviceUDID();
};

}  // namespace KavoGames::Utils
