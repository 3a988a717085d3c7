#pragma once
// A named text of the application configuration's build settings.

#include "framework/config/record_field.h"

#include <string>
#include <tuple>
#include <type_traits>

namespace KavoGames::BuildTools::Config {

struct KeyValuePair {
  std::string key;
  std::string value;
};

constexpr auto record_fields(std::type_identity<KeyValuePair>) {
  using KavoGames::Config::field;
  return std::tuple{field("key", &KeyValuePair::key), field("value", &KeyValuePair::value)};
}

}  // namespace KavoGames::BuildTools::Config
