#pragma once
// The lucky wheel's reply records, read from JSON by key (absent keys keep their defaults,
// unknown keys are ignored, a value of the wrong type makes the reply unreadable).

#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "framework/config/record_field.h"
#include "phonewheel/message/templates.h"

namespace PhoneWheel::Net {

/// The base every reply record reaches its handler as.
class PhoneWheelGCData {
 public:
  virtual ~PhoneWheelGCData() = default;
};

/// The start-up state.
class PhoneWheelGCData_Draw_Info_List final : public PhoneWheelGCData {
 public:
  /// Fragments needed for the phone.
  std::int32_t totalRewardNum = 0;
  /// Draws still available by watching a rewarded video.
  std::int32_t surplusDrawNum = 0;
  /// Fragments owned.
  std::int32_t rewardNum = 0;
  /// The current sign-in day, from 1.
  std::int32_t totalSignCount = 0;
  std::int32_t freeDrawNum = 0;
  bool isSign = false;
  /// Kept, not shown.
  std::string tip;
  /// The prize phone's name: outside text, never used as a format.
  std::string phoneModel;
  std::vector<DrawTemplate> drawTemplate;
  std::vector<DrawTaskTemplate> taskTemplate;
  std::vector<SignTemplate> signTemplate;
};

/// The result of a draw; slot `areaID` (from 1) was drawn, 8 being the no-prize slot.
class PhoneWheelGCData_Draw_Trigger final : public PhoneWheelGCData {
 public:
  std::int32_t freeDrawNum = 0;
  std::int32_t surplusDrawNum = 0;
  std::int32_t surplusAdNum = 0;
  /// The new fragment total.
  std::int32_t rewardNum = 0;
  std::int32_t areaID = 0;
};

/// The result of signing in.
class PhoneWheelGCData_Draw_Sign final : public PhoneWheelGCData {
 public:
  std::int32_t totalSignCount = 0;
  bool isSign = false;
  /// The new fragment total.
  std::int32_t rewardNum = 0;
};

/// The result of claiming a task's reward; `result` false: refused.
class PhoneWheelGCData_Task_Receive final : public PhoneWheelGCData {
 public:
  bool result = false;
  std::int32_t freeDrawNum = 0;
  std::int32_t surplusDrawNum = 0;
  std::int32_t rewardNum = 0;
  std::string tip;
  std::int32_t taskID = 0;
};

/// A task's new progress.
class PhoneWheelGCData_Draw_Update_Task final : public PhoneWheelGCData {
 public:
  std::string desc;
  std::int32_t goalNum = 0;
  std::int32_t rewardType = 0;
  std::int32_t rewardNum = 0;
  std::int32_t taskID = 0;
  /// The task's progress total.
  std::int32_t finishNum = 0;
  /// A TaskState value.
  std::int32_t state = 0;
};

constexpr auto record_fields(std::type_identity<PhoneWheelGCData_Draw_Info_List>) {
  using KavoGames::Config::field;
  using T = PhoneWheelGCData_Draw_Info_List;
  return std::tuple{field("totalRewardNum", &T::totalRewardNum), field("surplusDrawNum", &T::surplusDrawNum),
                    field("rewardNum", &T::rewardNum),           field("totalSignCount", &T::totalSignCount),
                    field("freeDrawNum", &T::freeDrawNum),       field("isSign", &T::isSign),
                    field("tip", &T::tip),                       field("phoneModel", &T::phoneModel),
                    field("drawTemplate", &T::drawTemplate),     field("taskTemplate", &T::taskTemplate),
                    field("signTemplate", &T::signTemplate)};
}

constexpr auto record_fields(std::type_identity<PhoneWheelGCData_Draw_Trigger>) {
  using KavoGames::Config::field;
  using T = PhoneWheelGCData_Draw_Trigger;
  return std::tuple{field("freeDrawNum", &T::freeDrawNum), field("surplusDrawNum", &T::surplusDrawNum),
                    field("surplusAdNum", &T::surplusAdNum), field("rewardNum", &T::rewardNum),
                    field("areaID", &T::areaID)};
}

constexpr auto record_fields(std::type_identity<PhoneWheelGCData_Draw_Sign>) {
  using KavoGames::Config::field;
  using T = PhoneWheelGCData_Draw_Sign;
  return std::tuple{field("totalSignCount", &T::totalSignCount), field("isSign", &T::isSign),
                    field("rewardNum", &T::rewardNum)};
}

constexpr auto record_fields(std::type_identity<PhoneWheelGCData_Task_Receive>) {
  using KavoGames::Config::field;
  using T = PhoneWheelGCData_Task_Receive;
  return std::tuple{field("result", &T::result),       field("freeDrawNum", &T::freeDrawNum),
                    field("surplusDrawNum", &T::surplusDrawNum), field("rewardNum", &T::rewardNum),
                    field("tip", &T::tip),             field("taskID", &T::taskID)};
}

constexpr auto record_fields(std::type_identity<PhoneWheelGCData_Draw_Update_Task>) {
  using KavoGames::Config::field;
  using T = PhoneWheelGCData_Draw_Update_Task;
  return std::tuple{field("desc", &T::desc),           field("goalNum", &T::goalNum),
                    field("rewardType", &T::rewardType), field("rewardNum", &T::rewardNum),
                    field("taskID", &T::taskID),       field("finishNum", &T::finishNum),
                    field("state", &T::state)};
}

}  // namespace PhoneWheel::Net
