#pragma once
// The wheel's replies for the scene, screenshot and autoplay tests: a start-up state as the
// reference server sends it (8 slots, the 6th and 7th with a bonus, the 8th without prize; 2 tasks;
// 7 sign-in days), handed to its handler as the pump would.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "phonewheel/net/phone_wheel_gc_handler.h"
#include "phonewheel/net/phone_wheel_utils.h"

namespace wheel_test {

/// `free` free and `paid` paid draws, 40 of 300 fragments, day 3 not signed, the video task at 2 of
/// 3 and the red-packet task claimable.
inline nlohmann::json startUpState(int free = 1, int paid = 2) {
  using nlohmann::json;
  json slots = json::array();
  const int fragments[] = {1, 2, 3, 5, 10, 20, 50, 0};
  for (int i = 0; i < 8; ++i)
    slots.push_back({{"bonusNum", i == 5 || i == 6 ? 1.0 : 0.0},
                     {"desc", fragments[i] == 0 ? "谢谢参与" : std::to_string(fragments[i]) + "碎片"},
                     {"icon", fragments[i] == 0 ? "Thanks" : "Fragment"},
                     {"id", i + 1}});
  json days = json::array();
  const int signs[] = {5, 5, 10, 10, 15, 20, 30};
  for (int i = 0; i < 7; ++i) days.push_back({{"id", i + 1}, {"rewardNum", signs[i]}, {"sheetName", ""}});
  return {{"totalRewardNum", 300},
          {"surplusDrawNum", paid},
          {"rewardNum", 40},
          {"totalSignCount", 3},
          {"freeDrawNum", free},
          {"isSign", false},
          {"tip", "集齐300个碎片即可兑换Zubrolo Z1"},
          {"phoneModel", "Zubrolo Z1"},
          {"drawTemplate", slots},
          {"taskTemplate",
           {{{"desc", "观看3次视频"},
             {"goalNum", 3},
             {"icon", "TaskVideo"},
             {"rewardType", 1},
             {"rewardNum", 1},
             {"taskID", 1},
             {"finishNum", 2},
             {"state", 0}},
            {{"desc", "领取3个红包"},
             {"goalNum", 3},
             {"icon", "TaskRedPacket"},
             {"rewardType", 1},
             {"rewardNum", 1},
             {"taskID", 2},
             {"finishNum", 3},
             {"state", 1}}}},
          {"signTemplate", days}};
}

/// Hands the reply `text` of `type` to its handler, as the pump would.
inline void feed(const std::string& type, const std::string& text) {
  const auto reader = PhoneWheel::Utils::PhoneWheelUtils::GetClassByName(type);
  const auto handler = PhoneWheel::Net::PhoneWheelGCHandler::FindHandler(type);
  ASSERT_TRUE(reader && handler) << type;
  (*handler)(*reader(text));
}

/// The start-up reply `state`, as the pump hands it on.
inline void startUp(const nlohmann::json& state = startUpState()) {
  feed("PhoneWheelGCData_Draw_Info_List", state.dump());
}

}  // namespace wheel_test
