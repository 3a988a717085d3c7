#pragma once
// A list of server addresses carried by configuration texts; nothing in the game acts on it.

#include "framework/config/record_field.h"

#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

struct ServerGroup {
  std::vector<std::string> urls;
};

constexpr auto record_fields(std::type_identity<ServerGroup>) {
  return std::tuple{KavoGames::Config::field("urls", &ServerGroup::urls)};
}
