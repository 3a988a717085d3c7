#pragma once
// The wheel's slots, tasks and sign-in days as the start-up reply describes them.

#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>

#include "framework/config/record_field.h"

namespace PhoneWheel::Net {

/// One wheel slot.
class DrawTemplate {
 public:
  /// 0 shows the slot's plain picture, anything else its bonus picture.
  double bonusNum = 0.0;
  std::string desc;
  std::string icon;
  std::int32_t id = 0;
};

/// One task; taskID 1 is the rewarded-video task, 2 the red-packet task.
class DrawTaskTemplate {
 public:
  std::string desc;
  std::int32_t goalNum = 0;
  /// The name of the task's title picture.
  std::string icon;
  std::int32_t rewardType = 0;
  std::int32_t rewardNum = 0;
  std::int32_t taskID = 0;
  std::int32_t finishNum = 0;
  /// A TaskState value.
  std::int32_t state = 0;
};

/// One sign-in day.
class SignTemplate {
 public:
  /// The day number shown to the player.
  std::int32_t id = 0;
  /// The fragments the day gives.
  std::int32_t rewardNum = 0;
  std::string sheetName;
};

constexpr auto record_fields(std::type_identity<DrawTemplate>) {
  using KavoGames::Config::field;
  using T = DrawTemplate;
  return std::tuple{field("bonusNum", &T::bonusNum), field("desc", &T::desc), field("icon", &T::icon),
                    field("id", &T::id)};
}

constexpr auto record_fields(std::type_identity<DrawTaskTemplate>) {
  using KavoGames::Config::field;
  using T = DrawTaskTemplate;
  return std::tuple{field("desc", &T::desc),           field("goalNum", &T::goalNum),
                    field("icon", &T::icon),           field("rewardType", &T::rewardType),
                    field("rewardNum", &T::rewardNum), field("taskID", &T::taskID),
                    field("finishNum", &T::finishNum), field("state", &T::state)};
}

constexpr auto record_fields(std::type_identity<SignTemplate>) {
  using KavoGames::Config::field;
  using T = SignTemplate;
  return std::tuple{field("id", &T::id), field("rewardNum", &T::rewardNum), field("sheetName", &T::sheetName)};
}

}  // namespace PhoneWheel::Net
