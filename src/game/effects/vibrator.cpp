/*
 * Fetches the vibrator service from the current activity on each request and calls it through the
 * Android bridge, turning a HostError into a logged warning.
 */
#include "game/effects/vibrator.h"

#include <string>

#include "engine/log/log.h"
#include "platform/android/android_bridge.h"
#include "platform/android/host_classes.h"

void HostVibrator::vibrate(std::int64_t milliseconds) {
  // Counted before the host is called, so a request that fails is included.
  ++count_;
  try {
    const platform::HostValue service = platform::AndroidBridge::call(
        platform::AndroidBridge::current_activity(), "getSystemService", {std::string(platform::host::kVibratorService)});
    platform::AndroidBridge::call(service.as_object(), "vibrate", {milliseconds});
  } catch (const platform::HostError& e) {
    engine::Log::warning(std::string("Vibrator.vibrate failed: ") + e.what());
  }
}
