/*
 * Passes events to the host's Firebase class by static calls on a class name that init stores. An
 * empty name means init has not run: trackEvent then throws, while UpdateUserLabel quietly does
 * nothing.
 */
#include "framework/tracking/firebase_data_tracker.h"

#include <exception>
#include <stdexcept>

#include "engine/log/log.h"
#include "framework/utils/game_utils.h"
#include "platform/android/android_bridge.h"
#include "platform/android/host_classes.h"

namespace KavoGames::Tracking {

using platform::AndroidBridge;

void FirebaseDataTracker::init(const std::string&) {
  try {
    // Set before UpdateUserLabel runs, which returns early while the name is empty.
    firebasePlugin = std::string(platform::host::kFirebasePlugin);
    AndroidBridge::call_static(firebasePlugin, "init", {AndroidBridge::current_activity()});
    UpdateUserLabel();
  } catch (const std::exception& e) {
    engine::Log::error(std::string("Firebase init failed: ") + e.what());
  }
}

void FirebaseDataTracker::UpdateUserLabel() {
  const std::string label = KavoGames::Utils::GameUtils::GetUserLabel();
  // Without a label the user property is left as it is, not overwritten with an empty text.
  if (label.empty() || firebasePlugin.empty()) return;
  AndroidBridge::call_static(firebasePlugin, "setUserProperty", {label, "UserABTag"});
}

void FirebaseDataTracker::trackEvent(const std::string& eventName, const std::string&,
                                     const std::optional<TrackParameters>& parameters,
                                     const std::optional<TrackParameters>&) {
  if (firebasePlugin.empty()) throw std::logic_error("FirebaseDataTracker: not initialised");
  // Stays a default HostValue when there are no parameters; an empty set still goes through
  // DictionaryToJson.
  platform::HostValue json;
  if (parameters) json = KavoGames::Utils::GameUtils::DictionaryToJson(*parameters);
  AndroidBridge::call_static(firebasePlugin, "logEvent", {eventName, json});
}

}  // namespace KavoGames::Tracking
