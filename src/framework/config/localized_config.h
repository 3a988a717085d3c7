#pragma once
// The per-language part of the application configuration, among it the address of the remote
// game configuration.

#include "framework/config/record_field.h"

#include <string>
#include <tuple>
#include <type_traits>

namespace KavoGames::BuildTools::Config {

struct LocalizedConfig {
  std::string lang;
  std::string configURL;
  std::string logo;
  std::string iosLangName;
  std::string applicationName;
  std::string talkingDataKey;
};

constexpr auto record_fields(std::type_identity<LocalizedConfig>) {
  using KavoGames::Config::field;
  using C = LocalizedConfig;
  return std::tuple{
      field("lang", &C::lang),
      field("configURL", &C::configURL),
      field("logo", &C::logo),
      field("iosLangName", &C::iosLangName),
      field("applicationName", &C::applicationName),
      field("talkingDataKey", &C::talkingDataKey),
  };
}

}  // namespace KavoGames::BuildTools::Config
