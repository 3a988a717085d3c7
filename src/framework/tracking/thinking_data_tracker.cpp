/*
 * Sends mapped events to the host's ThinkingData class, each with a JSON text about the ad
 * impression when the event carries one. init must run first, because it stores the class name
 * that trackEvent calls. For an event, trackEvent checks the remote switch, looks up the mapped
 * name in AppConfig and lets AdJson parse the callback into an ATCallbackInfo, copy part of it
 * into a Shushu and add application and player data. Errors from the parsing or from the host end
 * in the log, not at the caller.
 */
#include "framework/tracking/thinking_data_tracker.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "engine/time/local_date_time.h"
#include "engine/time/wall_clock.h"
#include "framework/config/ad_config.h"
#include "framework/config/app_config.h"
#include "framework/config/game_config_helper.h"
#include "framework/config/record_json.h"
#include "framework/tracking/host_json.h"
#include "framework/utils/game_plugin.h"
#include "platform/android/android_bridge.h"
#include "platform/android/host_classes.h"

namespace KavoGames::Tracking {
namespace {

using KavoGames::BuildTools::Config::AppConfig;

// Whether `value` converts to the integer type T; converting a number that does not fit is undefined.
template <class T>
bool fits(const nlohmann::json& value) {
  // Unsigned must be tested first, since is_number_integer is true for unsigned values too:
  // 18446744073709551615 read as a signed 64-bit number would become -1 and seem to fit.
  if (value.is_number_unsigned()) return std::in_range<T>(value.get<std::uint64_t>());
  if (value.is_number_integer()) return std::in_range<T>(value.get<std::int64_t>());
  const double number = value.get<double>();
  // The conversion cuts off the fraction, so the open limits lie one beyond the range. For a
  // 32-bit int 2147483647.9 passes and becomes 2147483647, while 2147483648.0 is refused.
  return std::isfinite(number) && number > static_cast<double>(std::numeric_limits<T>::min()) - 1.0 &&
         number < static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
}

template <class T>
void read(const nlohmann::json& from, const char* name, T& into) {
  const auto member = from.find(name);
  // A missing or null member leaves the field at the value it had.
  if (member == from.end() || member->is_null()) return;
  if constexpr (std::is_integral_v<T>) {
    if (member->is_number() && !fits<T>(*member))
      throw std::out_of_range(fmt::format("{} {} is out of range", name, member->dump()));
  }
  // A value of the wrong kind, such as a text for a number, throws here and so ends the whole
  // FromJson.
  member->get_to(into);
}

// The ad network record the ad manager stored for the next run.
std::string storedAdAppId() {
  const std::string text = engine::Prefs::current().get_string("ADManagerConfig", "");
  // Nothing stored, or a text that yields no record, gives an empty ID, and the event is still
  // sent.
  if (text.empty()) return "";
  const std::optional<KavoGames::Config::AdConfig> record =
      KavoGames::Config::ParseRecord<KavoGames::Config::AdConfig>(text);
  return record ? record->appID : "";
}

}  // namespace

// Throws when the text is not JSON, breaks the limits of parse_host_json or is not an object, and
// also when a single field has a wrong type or range; there is no partly filled result. Members
// not named here are ignored.
ThinkingDataTracker::ATCallbackInfo ThinkingDataTracker::ATCallbackInfo::FromJson(
    const std::string& json_text) {
  const nlohmann::json from = parse_host_json(json_text);
  if (!from.is_object()) throw std::invalid_argument("the impression callback is not a JSON object");
  ATCallbackInfo info;
  read(from, "network_firm_id", info.network_firm_id);
  read(from, "adsource_id", info.adsource_id);
  read(from, "adsource_index", info.adsource_index);
  read(from, "adsource_price", info.adsource_price);
  read(from, "adsource_isheaderbidding", info.adsource_isheaderbidding);
  read(from, "id", info.id);
  read(from, "publisher_revenue", info.publisher_revenue);
  read(from, "currency", info.currency);
  read(from, "country", info.country);
  read(from, "adunit_id", info.adunit_id);
  read(from, "adunit_format", info.adunit_format);
  read(from, "precision", info.precision);
  read(from, "network_type", info.network_type);
  read(from, "network_placement_id", info.network_placement_id);
  read(from, "ecpm_level", info.ecpm_level);
  read(from, "segment_id", info.segment_id);
  read(from, "scenario_id", info.scenario_id);
  read(from, "scenario_reward_name", info.scenario_reward_name);
  read(from, "scenario_reward_number", info.scenario_reward_number);
  read(from, "placement_reward_name", info.placement_reward_name);
  read(from, "placement_reward_number", info.placement_reward_number);
  read(from, "sub_channel", info.sub_channel);
  read(from, "channel", info.channel);
  read(from, "custom_rule", info.custom_rule);
  // The whole text is kept beside the fields, so members that were not read are still in it.
  info.callbackJson = json_text;
  return info;
}

// The ordered object writes its members in the order of these assignments.
std::string ThinkingDataTracker::Shushu::ToJson() const {
  nlohmann::ordered_json out;
  out["network_firm_id"] = network_firm_id;
  out["adsource_index"] = adsource_index;
  out["adsource_price"] = adsource_price;
  out["adsource_isheaderbidding"] = adsource_isheaderbidding;
  out["id"] = id;
  out["publisher_revenue"] = publisher_revenue;
  out["currency"] = currency;
  out["precision"] = precision;
  out["network_placement_id"] = network_placement_id;
  out["packagename"] = packagename;
  out["appcode"] = appcode;
  out["topon_appid"] = topon_appid;
  out["first_active_time"] = first_active_time;
  out["userType"] = userType;
  // Characters outside ASCII stay as they are, and invalid UTF-8 is replaced instead of making
  // dump throw.
  return out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void ThinkingDataTracker::init(const std::string&) {
  try {
    engine::Log::message("ThinkingData Init Start");
    // Stored before the host call; trackEvent takes an empty name to mean that init never ran.
    thinkingAnalytics = std::string(platform::host::kThinkingDataPlugin);
    const AppConfig& app = AppConfig::Instance();
    // The user ID joins the application code and the Android ID: "game1" and "ab12" give
    // "game1@ab12".
    const std::string userId = app.thinkingdataAppcode + "@" + KavoGames::Utils::GamePlugin::GetAndroidID();
    platform::AndroidBridge::call_static(
        thinkingAnalytics, "init",
        {platform::AndroidBridge::current_activity(), app.thinkingdataKey, app.thinkingdataUrl, userId});
    engine::Log::message("ThinkingData Init");
  } catch (const std::exception& e) {
    engine::Log::error(std::string("ThinkingData Error:") + e.what());
  }
}

// Gives the empty text when the event has no callback, which is normal for events that are not
// about ads. A callback that is there but cannot be read throws to trackEvent.
std::string ThinkingDataTracker::AdJson(const std::optional<TrackParameters>& atadInfoParameters) {
  if (!atadInfoParameters) return "";
  const auto callback = atadInfoParameters->find(AtadInfoKey);
  if (callback == atadInfoParameters->end()) return "";
  const ATCallbackInfo info = ATCallbackInfo::FromJson(callback->second);
  const AppConfig& app = AppConfig::Instance();
  Shushu record;
  record.network_firm_id = info.network_firm_id;
  record.adsource_index = info.adsource_index;
  record.adsource_price = info.adsource_price;
  record.adsource_isheaderbidding = info.adsource_isheaderbidding;
  record.id = info.id;
  // The one number that is changed on the way: a revenue of 0.05 is sent as 5. The price above is
  // passed on as it came.
  record.publisher_revenue = info.publisher_revenue * 100.0;
  record.currency = info.currency;
  record.precision = info.precision;
  record.network_placement_id = info.network_placement_id;
  // On the phone the package name is the application ID of the build.
  record.packagename = app.applicationID;
  record.appcode = app.thinkingdataAppcode;
  record.topon_appid = storedAdAppId();
  record.first_active_time = engine::local_date_time_text(*engine::WallClock::current());
  // Read anew for each record, so a changed user type shows in the next ad event.
  record.userType = engine::Prefs::current().get_string("Red_User_Type", "");
  return record.ToJson();
}

void ThinkingDataTracker::trackEvent(const std::string& eventName, const std::string&,
                                     const std::optional<TrackParameters>&,
                                     const std::optional<TrackParameters>& atadInfoParameters) {
  try {
    const auto config =
        KavoGames::Config::GameConfigHelper::GetRemoteConfig<KavoGames::Config::IGameConfig>();
    // Only a loaded configuration can switch the tracker off; while there is none, events go
    // through.
    if (config && !config->shouldOpenThinkingDataTracker()) return;
    const std::optional<std::string> mapped = AppConfig::Instance().GetThinkingdatEvent(eventName);
    // AppConfig's mapping also works as a filter: an event with no mapped name, or an empty one,
    // is dropped without a log line.
    if (!mapped || mapped->empty()) return;
    // Tested after the filters, so events that would not be sent anyway log no error before init.
    if (thinkingAnalytics.empty()) throw std::logic_error("the tracker was not initialised");
    // AdJson runs while the arguments are built, so when it throws the host is not called and the
    // event is only logged as an error.
    platform::AndroidBridge::call_static(thinkingAnalytics, "track", {*mapped, AdJson(atadInfoParameters)});
    engine::Log::message("ThinkingData track:" + *mapped);
  } catch (const std::exception& e) {
    engine::Log::error(std::string("ThinkingData Error:") + e.what());
  }
}

}  // namespace KavoGames::Tracking
