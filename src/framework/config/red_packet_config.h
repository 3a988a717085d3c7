/*
 * Holds the defaults of the nested red-packet record and the table that maps them to JSON keys. A
 * key that is absent leaves its initialiser in force, while one value of the wrong type makes the
 * whole configuration text unreadable, not just this part.
 */
#pragma once
// The red-packet settings of a game configuration variant (times in seconds).

#include "framework/config/record_field.h"

#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

struct RedPacketConfig {
  bool isOpenRedEnvelope = false;
  bool isOpenPhoneWheel = false;
  // A list in the text replaces this one whole, and null leaves it as it is.
  std::vector<std::string> redPacketServerUrl;
  bool debugOn = false;
  // True when the key is absent, unlike the other switches here.
  bool isForceOpenRed = true;
  bool isADSuccessCountTime = false;
  float getRedPacketSuccessInterval = 50.0f;
  float getRedPacketFailInterval = 30.0f;
  float getRedPacketWaitInterval = 20.0f;
  float firstRedPacketInterval = 15.0f;
  // Read as a whole number: 3.0 is accepted, 3.5 is refused.
  std::int32_t redPacketCloseEventNum = 3;
  std::int32_t redPacketOpenEventNum = 5;
  bool isAbroad = false;
  std::string fakerPacketName;
  bool showGetEffect = false;
};

// The order of entries is the order of the written keys; renaming a key makes existing texts fall
// back to the default for it.
constexpr auto record_fields(std::type_identity<RedPacketConfig>) {
  using KavoGames::Config::field;
  using C = RedPacketConfig;
  return std::tuple{
      field("isOpenRedEnvelope", &C::isOpenRedEnvelope),
      field("isOpenPhoneWheel", &C::isOpenPhoneWheel),
      field("redPacketServerUrl", &C::redPacketServerUrl),
      field("debugOn", &C::debugOn),
      field("isForceOpenRed", &C::isForceOpenRed),
      field("isADSuccessCountTime", &C::isADSuccessCountTime),
      field("getRedPacketSuccessInterval", &C::getRedPacketSuccessInterval),
      field("getRedPacketFailInterval", &C::getRedPacketFailInterval),
      field("getRedPacketWaitInterval", &C::getRedPacketWaitInterval),
      field("firstRedPacketInterval", &C::firstRedPacketInterval),
      field("redPacketCloseEventNum", &C::redPacketCloseEventNum),
      field("redPacketOpenEventNum", &C::redPacketOpenEventNum),
      field("isAbroad", &C::isAbroad),
      field("fakerPacketName", &C::fakerPacketName),
      field("showGetEffect", &C::showGetEffect),
  };
}
