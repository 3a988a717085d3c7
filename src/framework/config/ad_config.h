/*
 * Holds the settings of one ad network as plain data and ties each of them to its text key. The
 * member initialisers are the values a record has before anything is read into it. record_fields
 * lists the pairs of key and member that generic record code can walk. The ID getters only split
 * stored text and keep no state.
 */
#pragma once
// One ad network account of a game configuration variant.

#include "framework/config/record_field.h"

#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace KavoGames::Config {

class AdConfig {
 public:
  std::string adID;
  bool enableInterstitial = false;
  bool enableReward = false;
  bool enableBanner = false;
  bool enableNative = false;
  bool enableSplash = false;
  // The only switch that starts as true; a record without this key keeps it on.
  bool enableReenterAd = true;
  std::string appID;
  // May hold several IDs joined by commas, as interstitialID may; getRewardIDs takes them apart.
  std::string rewardID;
  std::string interstitialID;
  std::string bannerID;
  std::string nativeID;
  std::string splashID;
  std::string appKey;
  std::string testDevices;
  std::string extraInfo;
  bool debug = false;
  // Zero or less means no load timeout, see checkLoadTimeout.
  std::int32_t loadTimeout = 0;
  bool enableErrorReport = false;
  std::int32_t reportInterval = 60;
  bool isIgnoreReady = false;
  bool isIgnoreBusy = false;
  std::vector<std::string> atadInfoParameters;
  bool showAtadInfoParameters = false;
  bool trackingRevenue = false;
  bool trackingInterstitialRevenue = false;

  /// `interstitialID` split at every "," ("a,,b" gives "a", "", "b").
  [[nodiscard]] std::vector<std::string> getInterstitialIDs() const;
  /// `rewardID` split at every ",".
  [[nodiscard]] std::vector<std::string> getRewardIDs() const;
  /// True when `loadTimeout` is above 0.
  [[nodiscard]] bool checkLoadTimeout() const noexcept { return loadTimeout > 0; }
};

// The argument carries only the type, so no AdConfig is needed to get the list, and
// argument-dependent lookup finds this overload from other namespaces.
constexpr auto record_fields(std::type_identity<AdConfig>) {
  using C = AdConfig;
  // A new member has to be added here as well, or code that walks this list will not see it. The
  // quoted names are the keys of the stored text, so renaming one breaks existing data, while a
  // C++ member can be renamed freely if its pointer follows.
  return std::tuple{
      field("adID", &C::adID),
      field("enableInterstitial", &C::enableInterstitial),
      field("enableReward", &C::enableReward),
      field("enableBanner", &C::enableBanner),
      field("enableNative", &C::enableNative),
      field("enableSplash", &C::enableSplash),
      field("enableReenterAd", &C::enableReenterAd),
      field("appID", &C::appID),
      field("rewardID", &C::rewardID),
      field("interstitialID", &C::interstitialID),
      field("bannerID", &C::bannerID),
      field("nativeID", &C::nativeID),
      field("splashID", &C::splashID),
      field("appKey", &C::appKey),
      field("testDevices", &C::testDevices),
      field("extraInfo", &C::extraInfo),
      field("debug", &C::debug),
      field("loadTimeout", &C::loadTimeout),
      field("enableErrorReport", &C::enableErrorReport),
      field("reportInterval", &C::reportInterval),
      field("isIgnoreReady", &C::isIgnoreReady),
      field("isIgnoreBusy", &C::isIgnoreBusy),
      field("atadInfoParameters", &C::atadInfoParameters),
      field("showAtadInfoParameters", &C::showAtadInfoParameters),
      field("trackingRevenue", &C::trackingRevenue),
      field("trackingInterstitialRevenue", &C::trackingInterstitialRevenue),
  };
}

}  // namespace KavoGames::Config
