/*
 * Extends the red packet record with this game's own settings, each with a default that holds
 * until something assigns it. Its record_fields joins the inherited field list and the new entries
 * into one flat tuple, so generic code sees a single record and need not know about the
 * inheritance. Member and list entry have to be added or removed together.
 */
#pragma once
// The game's configuration record: one variant of the game configuration text, read by every
// subsystem at the moment of use.

#include "framework/config/ad_config.h"
#include "framework/config/red_packet_game_config.h"

#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

// ConfigManager accepts only default-constructible, copyable records and hands them out as shared
// const objects, so members added here should keep plain value semantics.
class GameConfig : public KavoGames::Config::RedPacketGameConfig {
 public:
  std::vector<KavoGames::Config::AdConfig> adConfigs;
  std::int32_t rewardADTipsCount = 5;
  bool OpenMLP = false;
  std::int32_t continueButtonDelayTime = 2;
  std::int32_t shootCountTriggerRedEnvelope = 5;
  std::int32_t firstShowRedEnvelopeNeedShootCount = 1;
  std::int32_t preLoadAdNeedShootBallNum = 10;
  float showRedEnvelopeWaitTime = 0.5f;
  std::int32_t mergeCountTriggerRedEnvelope = 4;
  std::int32_t firstShowRedEnvelopeNeedMergeCount = 1;
  bool switchMerge = true;
  bool debugOn = false;
  bool isForceOpenRed = false;
  bool isADSuccessCountTime = false;
  std::vector<std::string> redPacketServerUrl;
  // Despite the verb in their names, these three are stored values, not accessors.
  float getRedPacketSuccessInterval = 0.0f;
  float getRedPacketFailInterval = 0.0f;
  float getRedPacketWaitInterval = 0.0f;
  bool showPrivacy = false;
  std::int32_t cashLimit = 100;
};

// Stands in the global namespace beside GameConfig, where argument-dependent lookup finds it
// through the tag's template argument. The using declaration is needed because field lives in
// another namespace.
constexpr auto record_fields(std::type_identity<GameConfig>) {
  using KavoGames::Config::field;
  using C = GameConfig;
  // Inherited entries come first. The base list is requested through its own tag, so a setting
  // added there appears here without an edit, and repeating an inherited key below would list it
  // twice.
  return std::tuple_cat(
      record_fields(std::type_identity<KavoGames::Config::RedPacketGameConfig>{}),
      std::tuple{
          field("adConfigs", &C::adConfigs),
          field("rewardADTipsCount", &C::rewardADTipsCount),
          field("OpenMLP", &C::OpenMLP),
          field("continueButtonDelayTime", &C::continueButtonDelayTime),
          field("shootCountTriggerRedEnvelope", &C::shootCountTriggerRedEnvelope),
          field("firstShowRedEnvelopeNeedShootCount", &C::firstShowRedEnvelopeNeedShootCount),
          field("preLoadAdNeedShootBallNum", &C::preLoadAdNeedShootBallNum),
          field("showRedEnvelopeWaitTime", &C::showRedEnvelopeWaitTime),
          field("mergeCountTriggerRedEnvelope", &C::mergeCountTriggerRedEnvelope),
          field("firstShowRedEnvelopeNeedMergeCount", &C::firstShowRedEnvelopeNeedMergeCount),
          field("switchMerge", &C::switchMerge),
          field("debugOn", &C::debugOn),
          field("isForceOpenRed", &C::isForceOpenRed),
          field("isADSuccessCountTime", &C::isADSuccessCountTime),
          field("redPacketServerUrl", &C::redPacketServerUrl),
          field("getRedPacketSuccessInterval", &C::getRedPacketSuccessInterval),
          field("getRedPacketFailInterval", &C::getRedPacketFailInterval),
          field("getRedPacketWaitInterval", &C::getRedPacketWaitInterval),
          field("showPrivacy", &C::showPrivacy),
          field("cashLimit", &C::cashLimit),
      });
}
