/*
 * Derives device identifiers from the Android ID: the raw one lets host errors through, while the
 * hashed one uses the guarded read, where an empty text selects the generated ID.
 */
#include "framework/utils/device_utils.h"

#include "framework/utils/game_plugin.h"
#include "framework/utils/game_utils.h"

namespace KavoGames::Utils {

std::string DeviceUtils::getDeviceIdfa() { return GamePlugin::ReadAndroidID(); }

std::string DeviceUtils::getDeviceUDID() {
  const std::string android_id = GamePlugin::GetAndroidID();
  return android_id.empty() ? GameUtils::GetUDID() : GameUtils::MD5Encrypt(android_id);
}

}  // namespace KavoGames::Utils
