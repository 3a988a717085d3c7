#pragma once
// The root of a game configuration text: its variants and the host-loader settings.

#include "engine/log/log.h"
#include "engine/system/random.h"
#include "framework/config/record_field.h"

#include <cstdint>
#include <string_view>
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

  /// The variant labelled `label`; otherwise one drawn by weight (0..99 against the running sum of
  /// labelRatio), the first when the weights add up to the draw or less. Defaults (logged) with none.
  /// The draw is not gameplay: it comes from the aside stream, on a frame a host decides.
  [[nodiscard]] T GetConfigByLabel(std::string_view label) const;
};

template <class T>
T GameConfigGroup<T>::GetConfigByLabel(std::string_view label) const {
  if (configs.empty()) {
    engine::Log::error("GameConfigGroup: the configuration has no variant; the defaults are used");
    return T{};
  }
  for (const T& variant : configs)
    if (variant.getUserLabel() == label) return variant;
  const int r = engine::Random::aside().int_inclusive(0, 99);
  std::int64_t sum = 0;
  for (const T& variant : configs) {
    sum += variant.getLabelRatio();
    if (r < sum) return variant;
  }
  return configs.front();
}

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
