#pragma once
// The root of a game configuration text: its variants and the host-loader settings.

#include "framework/config/record_field.h"

#include <tuple>
#include <type_traits>
#include <vector>

namespace KavoGames::Config {

template <class T>
class GameConfigGroup {
 public:
  std::vector<T> configs;
  bool enableConfigLoader = false;
  float configLoaderTimeout = 3.0f;
};

template <class T>
constexpr auto record_fields(std::type_identity<GameConfigGroup<T>>) {
  using C = GameConfigGroup<T>;
  return std::tuple{
      field("configs", &C::configs),
      field("enableConfigLoader", &C::enableConfigLoader),
      field("configLoaderTimeout", &C::configLoaderTimeout),
  };
}

}  // namespace KavoGames::Config
