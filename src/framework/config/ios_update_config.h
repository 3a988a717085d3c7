/*
 * Plain data whose member initialisers serve as the defaults, with a table that ties each member
 * to its JSON key.
 */
#pragma once
// An update-prompt record carried by configuration texts; nothing in the game acts on it.

#include "framework/config/record_field.h"

#include <string>
#include <tuple>
#include <type_traits>

struct IosUpdateConfig {
  bool updateOn = false;
  std::string newVersion = "0.0";
  std::string updateTitle = "更新版本";
  std::string updateDesc = "发现新版本，是否更新?";
  bool forceUpdate = false;
  std::string updateURL;
};

// Stays in the global namespace beside the record, because ADL looks there for
// std::type_identity<IosUpdateConfig>; a member missing from this table would be neither read nor
// written.
constexpr auto record_fields(std::type_identity<IosUpdateConfig>) {
  using KavoGames::Config::field;
  using C = IosUpdateConfig;
  return std::tuple{
      field("updateOn", &C::updateOn),
      field("newVersion", &C::newVersion),
      field("updateTitle", &C::updateTitle),
      field("updateDesc", &C::updateDesc),
      field("forceUpdate", &C::forceUpdate),
      field("updateURL", &C::updateURL),
  };
}
