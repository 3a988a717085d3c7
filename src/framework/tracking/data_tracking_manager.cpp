/*
 * Sends analytics events to the registered trackers and to the outside services. Init copies the
 * configuration and starts the services in order, and trackEvent then passes each event to the
 * trackers, to TalkingData and, once a key is stored, to AppsFlyer. Trackers are kept with a
 * function that yields the live object or null, so owned trackers and scene trackers share one
 * list. Host messages are collected in update.
 */
#include "framework/tracking/data_tracking_manager.h"

#include <exception>
#include <string_view>
#include <utility>

#include "engine/log/log.h"
#include "framework/core/type_name.h"
#include "framework/tracking/analytics_client.h"
#include "platform/android/host_message_inbox.h"
#include "framework/tracking/kavo_data_tracker.h"
#include "framework/utils/game_utils.h"
#include "platform/android/android_bridge.h"
#include "platform/android/host_classes.h"

namespace KavoGames::Tracking {

using KavoGames::Utils::GameUtils;

void DataTrackingManager::Init(const KavoGames::BuildTools::Config::AppConfig& config) {
  appConfig = config;
  const std::string talkingDataKey = appConfig.GetLocalizedConfig().talkingDataKey;
  const std::string channelId = appConfig.GetChannelID();
  const std::shared_ptr<AnalyticsClient> client = AnalyticsClient::current();
  client->talking_data_set_log_enabled(true);
  client->talking_data_session_started(talkingDataKey, channelId);
  client->talking_data_set_exception_report_enabled(true);
  // Ad tracking is optional and starts only with its own key; the session above starts regardless.
  if (!appConfig.talkingDataAdTrackingKey.empty()) {
    engine::Log::message("Init TalkingDataAdTrackingKey...");
    client->talking_data_ad_tracking_init(appConfig.talkingDataAdTrackingKey, channelId);
  }
  // Sent once the TalkingData session has started, because trackEvent passes it on there. On a
  // first Init the AppsFlyer key is not stored yet, so AppsFlyer does not get this event.
  trackEvent(
      "EnterGame",
      TrackParameters{{"ScreenWidth", std::to_string(static_cast<int>(GameUtils::screenBoundsWidth()))},
                      {"ScreenHeight", std::to_string(static_cast<int>(GameUtils::screenBoundsHeight()))}},
      std::nullopt);
  // Goes straight to KavoDataTracker, without trackEvent and its fan-out.
  KavoDataTracker::trackBase("Base_StartGame", std::nullopt);
  if (!appConfig.appFlyersKey.empty()) InitAppsFlyer(appConfig.appFlyersKey);
  if (!appConfig.RangersAppLogId.empty()) startRangersAppLog(appConfig.RangersAppLogId);
}

void DataTrackingManager::startRangersAppLog(const std::string& appId) {
  using platform::AndroidBridge;
  // A failing plugin call skips the remaining ones and is logged, so Init still finishes.
  try {
    AndroidBridge::call_static(platform::host::kRangersAppLogPlugin, "Init", {appId, "default"});
    AndroidBridge::call_static(platform::host::kRangersAppLogPlugin, "setEnableLog", {true});
    AndroidBridge::call_static(platform::host::kRangersAppLogPlugin, "setEnablePlay", {true});
  } catch (const std::exception& e) {
    engine::Log::error(std::string("RangersAppLog init failed: ") + e.what());
  }
}

void DataTrackingManager::InitAppsFlyer(const std::string& appFlyersKey) {
  if (appFlyersKey.empty()) return;
  // The stored key is also the switch that trackEvent tests before it sends to AppsFlyer.
  _appFlyersKey = appFlyersKey;
  AnalyticsClient::current()->apps_flyer_start(_appFlyersKey, appConfig.applicationID,
                                               "AppsFlyerTrackerCallbacks");
}

void DataTrackingManager::RegisterTracker(std::shared_ptr<DataTracker> dataTracker) {
  if (!dataTracker) return;
  DataTracker* raw = dataTracker.get();
  // DataTracker has virtual methods, so typeid gives the concrete class and not the base; add
  // compares trackers by it.
  const std::type_info& type = typeid(*raw);
  // The raw pointer stays valid because the same list entry also holds the owning shared_ptr.
  std::function<DataTracker*()> resolve = [raw] { return raw; };
  add(type, std::move(resolve), std::move(dataTracker));
}

void DataTrackingManager::add(const std::type_info& type, std::function<DataTracker*()> resolve,
                              std::shared_ptr<DataTracker> owned) {
  const std::string name = framework::unqualified_type_name(type);
  for (const Registered& entry : _dataTrackers) {
    // Only a live tracker blocks its type. An entry whose scene object is gone resolves to null
    // and may be replaced.
    if (entry.type == std::type_index(type) && entry.resolve()) {
      engine::Log::error("Tracker [" + name + "] has been registered!");
      return;
    }
  }
  // Reached only when any entry of this type is dead; removing it keeps at most one entry per
  // type. The new tracker goes to the end of the calling order.
  std::erase_if(_dataTrackers,
                [&type](const Registered& entry) { return entry.type == std::type_index(type); });
  _dataTrackers.push_back(Registered{type, name, std::move(resolve), std::move(owned)});
}

// Calls each live tracker in order of registration. Exceptions are caught per tracker, so one
// failure does not keep the event from the others.
template <class Call>
void DataTrackingManager::forEachTracker(const Call& call) {
  // A tracker may register another from inside a call: walk a copy.
  const std::vector<Registered> trackers = _dataTrackers;
  // The copy shares ownership of the owned trackers, so they outlive the loop even if the list
  // changes. A tracker added during a call gets its first event next time.
  for (const Registered& entry : trackers) {
    // Resolved just before the call, since an earlier tracker may have destroyed this one's scene
    // object.
    DataTracker* tracker = entry.resolve();
    if (!tracker) continue;
    try {
      call(*tracker);
    } catch (const std::exception& e) {
      engine::Log::error("Tracker [" + entry.name + "] failed: " + e.what());
    } catch (...) {
      engine::Log::error("Tracker [" + entry.name + "] failed");
    }
  }
}

void DataTrackingManager::trackEvent(const std::string& eventName, std::optional<TrackParameters> parameters,
                                     std::optional<TrackParameters> atadInfoParameters) {
  // Analytics must not break the game: a standard exception is logged here. One thrown before the
  // fan-out, while the JSON or the label is made, loses the event for all receivers.
  try {
    // The JSON text serves only the log line; the receivers get the parameters themselves.
    const std::string jsonParams = parameters ? GameUtils::DictionaryToJson(*parameters) : std::string();
    engine::Log::message("+++++++++++++++++++++trackEvent:" + eventName + ", jsonParams:" + jsonParams);
    const std::string label = GameUtils::GetUserLabel();
    forEachTracker(
        [&](DataTracker& tracker) { tracker.trackEvent(eventName, label, parameters, atadInfoParameters); });
    const std::shared_ptr<AnalyticsClient> client = AnalyticsClient::current();
    // Without parameters TalkingData gets the event name alone, while the trackers above still
    // receive the label.
    if (parameters)
      client->talking_data_on_event(eventName, label, parameters);
    else
      client->talking_data_on_event(eventName, std::nullopt, std::nullopt);
    if (!_appFlyersKey.empty()) client->apps_flyer_track_rich_event(eventName, parameters);
  } catch (const std::exception& e) {
    engine::Log::error("trackEvent " + eventName + " failed: " + e.what());
  }
}

void DataTrackingManager::trackLevel(const std::string& type, const std::string& level) {
  // Level events go to the registered trackers only, not to TalkingData or AppsFlyer.
  forEachTracker([&](DataTracker& tracker) { tracker.trackLevel(type, level); });
}

void DataTrackingManager::trackingIOManualInit() {
  // Reads the copy of the configuration that Init stored, so Init has to run first.
  if (!appConfig.trackingIOManualInit) return;
  engine::Log::message("TrackingIO manual init!");
  AnalyticsClient::current()->tracking_io_init(appConfig.trackingIOKey, appConfig.GetChannelID());
}

void DataTrackingManager::trackingLogin() {
  engine::Log::message("tracking login:" + GameUtils::GetAccount());
}

void DataTrackingManager::trackingRegister() {
  engine::Log::message("tracking Register:" + GameUtils::GetAccount());
}

void DataTrackingManager::update() {
  // Messages are looked up by the name of this game object, so renaming it means changing the name
  // the host uses. An unknown method is logged and the loop goes on with the next message.
  for (const platform::HostMessage& message : platform::HostMessageInbox::Take(game_object().name())) {
    if (message.method == "NativeTrackEvent")
      NativeTrackEvent(message.text);
    else if (message.method == "IOSNativeTrackEvent")
      IOSNativeTrackEvent(message.text);
    else
      engine::Log::error("DataTrackingManager: the host called an unknown operation " + message.method);
  }
}

// Gaining focus sends "Base_Reception" and losing it "Base_Backstage", again directly to
// KavoDataTracker.
void DataTrackingManager::on_application_focus(bool focused) {
  KavoDataTracker::trackBase(focused ? "Base_Reception" : "Base_Backstage", std::nullopt);
}

void DataTrackingManager::on_instance_destroy() {
  // Closes the session that Init started, on whichever client is current at that moment.
  AnalyticsClient::current()->talking_data_session_stopped();
  engine::Log::message("onDestroy");
}

}  // namespace KavoGames::Tracking
