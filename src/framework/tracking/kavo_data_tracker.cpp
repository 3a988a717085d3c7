/*
 * Collects the device's identity at start-up and sends events as JSON records through EventReport.
 * DoSomething fills two static maps, the full allUserInfo and the shorter userInfo, and registers
 * the tracker with the manager. After that update sends the one-time event with the full map,
 * while trackEvent and trackBase send theirs with the short one, each behind its own switch in the
 * remote configuration. All three end in track, which stamps the chosen map, adds the ad fields
 * and posts the result.
 */
#include "framework/tracking/kavo_data_tracker.h"

#include <exception>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "engine/system/network_reachability.h"
#include "framework/config/app_config.h"
#include "framework/config/game_config_helper.h"
#include "framework/report/event_report.h"
#include "framework/tracking/data_tracking_manager.h"
#include "framework/tracking/device_description.h"
#include "framework/tracking/host_json.h"
#include "framework/utils/device_utils.h"
#include "framework/utils/game_plugin.h"
#include "framework/utils/game_utils.h"

using KavoGames::Config::GameConfigHelper;
using KavoGames::Config::IGameConfig;
using KavoGames::Utils::DeviceUtils;
using KavoGames::Utils::GamePlugin;
using KavoGames::Utils::GameUtils;

namespace {

// The Android ID lookup lets host errors through; the tracker then sends the empty text.
std::string guarded(const char* what, const std::function<std::string()>& read) {
  // A failed lookup costs only its own field: the error is logged and the remaining fields are
  // still collected.
  try {
    return read();
  } catch (const std::exception& e) {
    engine::Log::error(std::string("KavoDataTracker: ") + what + " unavailable: " + e.what());
    return "";
  }
}

std::shared_ptr<const IGameConfig> remoteConfig() { return GameConfigHelper::GetRemoteConfig<IGameConfig>(); }

// Texts come out without quotes and other values in JSON form, so "USD" gives USD and 0.5 gives
// 0.5.
std::string memberText(const nlohmann::json& value) {
  return value.is_string() ? value.get<std::string>()
                           : value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

void KavoDataTracker::DoSomething() {
  using KavoGames::BuildTools::Config::AppConfig;
  const AppConfig& app = AppConfig::Instance();
  const std::string idfa = guarded("idfa", DeviceUtils::getDeviceIdfa);
  const std::string udid = guarded("udid", DeviceUtils::getDeviceUDID);
  const std::string androidId = GamePlugin::GetAndroidID();
  const std::string imei = GamePlugin::GetIMEI();
  const std::string oaid = GamePlugin::GetOAID();
  // On the phone the package name is the application ID of the build.
  const std::string identifier = app.applicationID;
  // Starting from an empty map also drops the "userType" that track added in an earlier run, so it
  // is read afresh.
  allUserInfo = TrackParameters{};
  allUserInfo["device"] = "android";
  allUserInfo["deviceModel"] = KavoGames::Tracking::device::model();
  allUserInfo["operatingSystem"] = KavoGames::Tracking::device::operating_system();
  allUserInfo["version"] = app.version;
  allUserInfo["idfa"] = idfa;
  allUserInfo["internet"] = std::string(engine::Network::name(engine::Network::reachability()));
  allUserInfo["currentTimeMillis"] = std::to_string(GameUtils::CurrentTimeMillis());
  allUserInfo["identifier"] = identifier;
  allUserInfo["udid"] = udid;
  allUserInfo["channelID"] = app.channelID;
  allUserInfo["AndroidID"] = androidId;
  allUserInfo["IMEI"] = imei;
  allUserInfo["OAID"] = oaid;
  userInfo = TrackParameters{};
  userInfo["identifier"] = identifier;
  userInfo["udid"] = udid;
  userInfo["idfa"] = idfa;
  userInfo["channelID"] = app.channelID;
  userInfo["AndroidID"] = androidId;
  userInfo["IMEI"] = imei;
  userInfo["OAID"] = oaid;
  // Registration comes last, so the manager's first event already finds both maps filled.
  KavoDataTracker* tracker = Instance();
  KavoGames::Tracking::DataTrackingManager* manager = KavoGames::Tracking::DataTrackingManager::Instance();
  if (tracker && manager) manager->RegisterTracker(*tracker);
}

// IsRegister stays as it is, so an existing tracker goes on sending. DoSomething has to fill the
// maps again before the next update, or the repeated one-time event carries only the user type and
// the time.
void KavoDataTracker::Reset() {
  IsTrackInit = false;
  userInfo = TrackParameters{};
  allUserInfo = TrackParameters{};
}

void KavoDataTracker::update() {
  if (IsTrackInit) return;
  const std::shared_ptr<const IGameConfig> config = remoteConfig();
  // Without a configuration, or with the switch off, the flag stays unset and the next update
  // tries again.
  if (!config || !config->shouldOpenDataTracker()) return;
  // Set before sending, so the event is tried once even if track throws.
  IsTrackInit = true;
  track("KavoDataTracker_Init", std::nullopt, allUserInfo, std::nullopt);
}

void KavoDataTracker::trackEvent(const std::string& eventName, const std::string&,
                                 const std::optional<TrackParameters>& parameters,
                                 const std::optional<TrackParameters>& atadInfoParameters) {
  // An event that comes before the remote configuration is dropped, not queued.
  const std::shared_ptr<const IGameConfig> config = remoteConfig();
  if (config && config->shouldOpenDataTracker()) track(eventName, parameters, userInfo, atadInfoParameters);
}

void KavoDataTracker::trackBase(const std::string& eventName,
                                const std::optional<TrackParameters>& parameters) {
  const std::shared_ptr<const IGameConfig> config = remoteConfig();
  if (config && config->shouldOpenDataTrackerBase()) track(eventName, parameters, userInfo, std::nullopt);
}

// Picks the ad fields out of the callback JSON. The result is empty without a callback, without a
// configuration or with the configuration's switch off; a text that cannot be parsed is logged and
// gives an empty result too, so the event itself is still sent.
KavoDataTracker::TrackParameters KavoDataTracker::adData(
    const std::optional<TrackParameters>& atadInfoParameters) {
  TrackParameters ad;
  if (!atadInfoParameters) return ad;
  const auto callback = atadInfoParameters->find(AtadInfoKey);
  const std::shared_ptr<const IGameConfig> config = remoteConfig();
  if (callback == atadInfoParameters->end() || !config || !config->getShowAtadInfoParameters()) return ad;
  try {
    const nlohmann::json info = KavoGames::Tracking::parse_host_json(callback->second);
    if (!info.is_object()) throw std::invalid_argument("the impression callback is not a JSON object");
    const auto copy = [&](const std::vector<std::string>& names) {
      for (const std::string& name : names) {
        // Missing and null members are left out of the record, and a name that is in both lists is
        // converted once.
        const auto member = info.find(name);
        if (member != info.end() && !member->is_null() && !ad.contains(name)) ad[name] = memberText(*member);
      }
    };
    // The default names go first, so they lead the record and the configured names only add to
    // them.
    copy(defaultAtadInfoParameters);
    copy(config->getAtadInfoParameters());
  } catch (const std::exception& e) {
    engine::Log::error(std::string("Error:") + e.what());
  }
  return ad;
}

void KavoDataTracker::track(const std::string& eventName, const std::optional<TrackParameters>& parameters,
                            TrackParameters& userinfo,
                            const std::optional<TrackParameters>& atadInfoParameters) {
  if (!IsRegister) return;
  engine::Log::message("####Kavo DataTracker: eventId:" + eventName);
  // userInfo stays empty here because the map is copied in only after it has been stamped below.
  TrackData data{eventName, {}, parameters.value_or(TrackParameters{}), adData(atadInfoParameters)};
  // Read from the preferences once per map and then kept: a later change of the preference shows
  // only after the map has been cleared. The time below is renewed for each event.
  if (!userinfo.contains("userType"))
    userinfo["userType"] = engine::Prefs::current().get_string("Red_User_Type", "");
  userinfo["currentTimeMillis"] = std::to_string(GameUtils::CurrentTimeMillis());
  // userinfo is the caller's static map, so both stamps stay in it; the copy must follow them to
  // carry them.
  data.userInfo = userinfo;
  const std::string json = ToJson(data);
  KavoGames::Net::EventReport::GetInstance().SendEvent(json);
  engine::Log::message("Kavo DataTracker: eventId:" + eventName + ", params:" + json);
}

std::string KavoDataTracker::ToJson(const TrackData& data) {
  nlohmann::ordered_json record;
  record["eventName"] = data.eventName;
  // Made an object explicitly, because a member that is never filled would be written as null; an
  // event without parameters gives "parameters":{}.
  record["userInfo"] = nlohmann::ordered_json::object();
  for (const auto& [key, value] : data.userInfo) record["userInfo"][key] = value;
  record["parameters"] = nlohmann::ordered_json::object();
  for (const auto& [key, value] : data.parameters) record["parameters"][key] = value;
  record["atadInfoParameters"] = nlohmann::ordered_json::object();
  for (const auto& [key, value] : data.atadInfoParameters) record["atadInfoParameters"][key] = value;
  // Bytes that are not valid UTF-8 are replaced; the default handler would throw and lose the
  // event.
  return record.dump(-1, ' ', true, nlohmann::ordered_json::error_handler_t::replace);
}
