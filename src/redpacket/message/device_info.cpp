#include "redpacket/message/device_info.h"

#include "framework/config/app_config.h"
#include "framework/tracking/device_description.h"
#include "framework/utils/device_utils.h"
#include "framework/utils/game_plugin.h"

namespace kavo {
namespace {

DeviceInfo gather() {
  using KavoGames::Utils::DeviceUtils;
  DeviceInfo info;
  info.DeviceType = KavoGames::Tracking::device::model();
  info.DeviceVersion = KavoGames::Tracking::device::operating_system();
  // The guarded read: a host without an Android ID gives an empty text, not an error.
  info.DeviceIdfa = KavoGames::Utils::GamePlugin::GetAndroidID();
  info.DeviceUDID = DeviceUtils::getDeviceUDID();
  info.AppVersion = KavoGames::BuildTools::Config::AppConfig::Instance().version;
  return info;
}

}  // namespace

const DeviceInfo& DeviceInfo::Instance() {
  static const DeviceInfo info = gather();
  return info;
}

}  // namespace kavo
