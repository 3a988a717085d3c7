/*
 * Sends conversion checks to the host's OPPO class. CheckConversions filters by channel,
 * VerifyConversion gathers the values for one check, and the two host calls each catch their own
 * errors, so a host failure in one check does not stop the next.
 */
#include "framework/utils/oppo_ocpx_plugin.h"

#include "engine/log/log.h"
#include "framework/config/app_config.h"
#include "framework/utils/game_plugin.h"
#include "framework/utils/game_utils.h"
#include "platform/android/android_bridge.h"
#include "platform/android/host_classes.h"

namespace Plugins::Android {

std::string OppoOcpxPlugin::encryptParam(const std::string& str) {
  try {
    // The text is passed as raw bytes rather than as a string, because the host's method takes a
    // byte array.
    return platform::AndroidBridge::call_static(platform::host::kOppoOcpx, "encode",
                                                {platform::HostBytes(str.begin(), str.end())})
        .as_string();
  } catch (const platform::HostError& e) {
    engine::Log::error(std::string("OppoOcpxPlugin.encryptParam failed: ") + e.what());
    return {};
  }
}

void OppoOcpxPlugin::OppoOcpxVerify(const std::string& imei, const std::string& pkg, int dataType, int channel,
                                    std::int64_t timestamp) {
  try {
    const std::string answer =
        platform::AndroidBridge::call_static(platform::host::kOppoOcpx, "verify",
                                             {imei, pkg, dataType, channel, timestamp})
            .as_string();
    engine::Log::message("OppoOcpxVerify: " + answer);
  } catch (const platform::HostError& e) {
    engine::Log::error(std::string("OppoOcpxPlugin.OppoOcpxVerify failed: ") + e.what());
  }
}

void OppoOcpxPlugin::VerifyConversion(int dataType) {
  // The encoded OAID travels in the `imei` parameter. When the host gives no OAID the text is
  // empty, and the check is still encoded and sent.
  OppoOcpxVerify(encryptParam(KavoGames::Utils::GamePlugin::GetOAID()),
                 KavoGames::BuildTools::Config::AppConfig::Instance().GetFakeOrRealApplicationID(), dataType, 1,
                 KavoGames::Utils::GameUtils::CurrentTimeMillis());
}

bool OppoOcpxPlugin::CheckConversions(const std::string& channelID) {
  // The comparison is exact, including case. The later `true` means the checks were attempted; the
  // host's answers go only to the log.
  if (channelID != "oppo") return false;
  VerifyConversion(1);
  VerifyConversion(4);
  return true;
}

}  // namespace Plugins::Android
