#pragma once
// The desktop device's identifiers (Android ID, OAID, IMEI), made once and kept in a file of the
// data folder so that they survive restarts.

#include <filesystem>
#include <string>

namespace platform::desktop {

struct DeviceIds {
  std::string android_id;  // 16 lowercase hex digits
  std::string oaid;        // a GUID
  std::string imei;        // empty: the device gives no IMEI, as current Android does
};

class DeviceIdentity {
 public:
  /// The file name inside the data folder.
  static constexpr const char* kFileName = "host_device.json";

  /// Reads `<data_dir>/host_device.json`, making and writing new identifiers when it is absent or
  /// unreadable (logged). An empty `data_dir` keeps them in memory only.
  [[nodiscard]] static DeviceIds load_or_create(const std::filesystem::path& data_dir);
};

}  // namespace platform::desktop
