/*
 * Looks up the wheel's texts through the localization singleton, and passes tips to the toast
 * callback held by the network manager, or to the log while that callback is empty.
 */
#include "phonewheel/wheel_texts.h"

#include "engine/log/log.h"
#include "phonewheel/i18n/localization.h"
#include "phonewheel/net/phone_wheel_net_work_manager.h"

namespace PhoneWheel {

std::string WheelText(std::string_view key, const std::vector<std::string>& args) {
  return I18::Localization::Instance()->GetLableWith(key, args, 0);
}

void ShowWheelTip(const std::string& text) {
  if (Net::PhoneWheelNetWorkManager::showTips) {
    Net::PhoneWheelNetWorkManager::showTips(text);
  } else {
    engine::Log::message("PhoneWheel tip (no toast bound): " + text);
  }
}

}  // namespace PhoneWheel
