/*
 * Adds one nested record to the default variant, read and written as an object under its own key.
 */
#pragma once
// A game configuration variant that carries the red-packet settings.

#include "framework/config/default_game_config.h"
#include "framework/config/red_packet_config.h"

#include <tuple>
#include <type_traits>

namespace KavoGames::Config {

class RedPacketGameConfig : public DefaultGameConfig {
 public:
  ::RedPacketConfig redPacketConfig;
};

constexpr auto record_fields(std::type_identity<RedPacketGameConfig>) {
  // The inherited entries come first, so their keys are written before redPacketConfig; base
  // member pointers work on the derived record unchanged.
  return std::tuple_cat(record_fields(std::type_identity<DefaultGameConfig>{}),
                        std::tuple{field("redPacketConfig", &RedPacketGameConfig::redPacketConfig)});
}

}  // namespace KavoGames::Config
