#pragma once
// The OPPO ad platform's conversion check, through the host's attribution class.

#include <cstdint>
#include <string>

namespace Plugins::Android {

class OppoOcpxPlugin {
 public:
  /// The host's "encode" of the UTF-8 bytes of `str`; empty (error logged) when the host fails.
  [[nodiscard]] static std::string encryptParam(const std::string& str);
  /// The host's "verify" of one conversion; its answer is logged.
  static void OppoOcpxVerify(const std::string& imei, const std::string& pkg, int dataType, int channel,
                             std::int64_t timestamp);

  /// One conversion check: the encoded OAID, the package, `dataType`, channel 1 and the time now.
  static void VerifyConversion(int dataType);
  /// On the "oppo" channel the checks of data types 1 and 4; false, sending nothing, on any other.
  static bool CheckConversions(const std::string& channelID);
};

}  // namespace Plugins::Android
