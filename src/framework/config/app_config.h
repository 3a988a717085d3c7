#pragma once
// The application configuration written at build time: channel, keys of the outside analytics
// services, the per-language remote configuration address and the build settings.

#include "framework/config/key_value_pair.h"
#include "framework/config/localized_config.h"
#include "framework/config/record_field.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace KavoGames::BuildTools::Config {

/// The text resource at a path such as "Configs/AppConfig"; nullopt when there is none.
using ResourceLoader = std::function<std::optional<std::string>(std::string_view path)>;
/// The preference store's text under `key`, or `default_value` when the key is absent.
using PreferenceReader = std::function<std::string(std::string_view key, std::string_view default_value)>;
using PreferenceWriter = std::function<void(std::string_view key, std::string_view value)>;
/// The running application's package identifier.
using ApplicationIdentifierSource = std::function<std::string()>;

class AppConfig {
 public:
  std::string applicationID;
  std::string fakeApplicationID;
  std::string applicationName;
  std::string version;
  std::string buildNumber;
  std::vector<std::string> ads;
  std::vector<std::string> subAds;
  std::vector<std::string> libs;
  std::string target;
  bool showAdWhenAvailable = false;
  std::string adjustKey;
  std::string channelID = "default";
  std::vector<LocalizedConfig> localizedConfigs;
  std::string admobAppID;
  std::string facebookID;
  std::string talkingDataAdTrackingKey;
  std::string appFlyersKey;
  std::string trackingIOKey;
  std::string appleAppID;
  std::string thinkingdataKey;
  std::string thinkingdataAppcode;
  std::string thinkingdataUrl;
  std::string RangersAppLogId;
  std::vector<std::string> thinkingdatEvent;
  std::string logo;
  std::string umengKey;
  std::vector<std::string> libraries;
  std::vector<std::string> needRemoveLib;
  std::string predefinedSymbols;
  std::string iosFrameworks;
  bool trackingIOManualInit = false;
  std::string wxAppId;
  std::vector<KeyValuePair> iosInfoPlist;
  bool isRequestPermission = true;
  bool isGooglePlay = false;
  std::vector<std::string> trackingIOEvent;

  /// The application configuration, read once from the resource "Configs/AppConfig". Before a
  /// resource loader is set it reads nothing and gives the defaults (with a logged error).
  [[nodiscard]] static const AppConfig& Instance();
  /// A configuration read from `json_text` with its event maps filled; the defaults when unreadable.
  [[nodiscard]] static AppConfig FromText(std::string_view json_text);

  /// Set once at start by the application, before the first use of Instance.
  static void SetResourceLoader(ResourceLoader loader);
  /// The preference store that remembers the first channel of a device.
  static void SetPreferenceStore(PreferenceReader read, PreferenceWriter write);
  static void SetApplicationIdentifierSource(ApplicationIdentifierSource source);

  /// "cn" when the system language is Chinese (any script), "en" otherwise.
  [[nodiscard]] std::string lang() const;
  /// The entry for `lang()`.
  [[nodiscard]] LocalizedConfig GetLocalizedConfig() const;
  /// The first entry whose `lang` equals `langName`, else the first entry (empty when there is none).
  [[nodiscard]] LocalizedConfig GetLocalizedConfig(std::string_view langName) const;
  /// The channel first recorded on this device ("__CHANNEL_ID__"), recording `channelID` when none is.
  [[nodiscard]] std::string GetChannelID() const;
  /// `fakeApplicationID` when set, else the running application's package identifier.
  [[nodiscard]] std::string GetFakeOrRealApplicationID() const;
  /// The TrackingIO event name paired with `eventName`.
  [[nodiscard]] std::optional<std::string> GetTrackingIOEvent(std::string_view eventName) const;
  /// The ThinkingData event name paired with `eventName`.
  [[nodiscard]] std::optional<std::string> GetThinkingdatEvent(std::string_view eventName) const;

 private:
  using EventMap = std::map<std::string, std::string, std::less<>>;

  static constexpr std::string_view CHANNEL_ID_KEY = "__CHANNEL_ID__";
  EventMap trackingIOEventDict;
  EventMap thinkingdatEventDict;
  static std::unique_ptr<AppConfig> _instance;

  void init();
};

constexpr auto record_fields(std::type_identity<AppConfig>) {
  using KavoGames::Config::field;
  using C = AppConfig;
  return std::tuple{
      field("applicationID", &C::applicationID),
      field("fakeApplicationID", &C::fakeApplicationID),
      field("applicationName", &C::applicationName),
      field("version", &C::version),
      field("buildNumber", &C::buildNumber),
      field("ads", &C::ads),
      field("subAds", &C::subAds),
      field("libs", &C::libs),
      field("target", &C::target),
      field("showAdWhenAvailable", &C::showAdWhenAvailable),
      field("adjustKey", &C::adjustKey),
      field("channelID", &C::channelID),
      field("localizedConfigs", &C::localizedConfigs),
      field("admobAppID", &C::admobAppID),
      field("facebookID", &C::facebookID),
      field("talkingDataAdTrackingKey", &C::talkingDataAdTrackingKey),
      field("appFlyersKey", &C::appFlyersKey),
      field("trackingIOKey", &C::trackingIOKey),
      field("appleAppID", &C::appleAppID),
      field("thinkingdataKey", &C::thinkingdataKey),
      field("thinkingdataAppcode", &C::thinkingdataAppcode),
      field("thinkingdataUrl", &C::thinkingdataUrl),
      field("RangersAppLogId", &C::RangersAppLogId),
      field("thinkingdatEvent", &C::thinkingdatEvent),
      field("logo", &C::logo),
      field("umengKey", &C::umengKey),
      field("libraries", &C::libraries),
      field("needRemoveLib", &C::needRemoveLib),
      field("predefinedSymbols", &C::predefinedSymbols),
      field("iosFrameworks", &C::iosFrameworks),
      field("trackingIOManualInit", &C::trackingIOManualInit),
      field("wxAppId", &C::wxAppId),
      field("iosInfoPlist", &C::iosInfoPlist),
      field("isRequestPermission", &C::isRequestPermission),
      field("isGooglePlay", &C::isGooglePlay),
      field("trackingIOEvent", &C::trackingIOEvent),
  };
}

}  // namespace KavoGames::BuildTools::Config
