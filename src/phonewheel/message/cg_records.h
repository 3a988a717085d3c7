#pragma once
// The lucky wheel's request records. Each is posted as its JSON text; the path and the reply type
// follow from its type name (PhoneWheelCGData_Draw_Trigger -> "/draw/trigger",
// "PhoneWheelGCData_Draw_Trigger").

#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "framework/config/record_field.h"
#include "framework/config/record_json.h"

namespace PhoneWheel::Net {

class PhoneWheelCGData {
 public:
  virtual ~PhoneWheelCGData() = default;

  /// The record as one JSON object, `userID` first.
  [[nodiscard]] virtual std::string ToJson() const = 0;
  /// The simple name of the record's own type ("PhoneWheelCGData_Draw_Trigger").
  [[nodiscard]] std::string TypeName() const;

  /// The player's id: the red-packet login id, widened.
  std::int64_t userID = 0;

 protected:
  explicit PhoneWheelCGData(std::int64_t _userID) : userID(_userID) {}
};

/// A request record `Self` whose JSON text comes from its field table.
template <class Self>
class PhoneWheelCGRecord : public PhoneWheelCGData {
 public:
  [[nodiscard]] std::string ToJson() const final {
    return KavoGames::Config::ToJson(static_cast<const Self&>(*this));
  }

 protected:
  using PhoneWheelCGData::PhoneWheelCGData;
};

/// The start-up state, asked for in the current language (a LanguageEnum value).
class PhoneWheelCGData_Draw_Info_List final : public PhoneWheelCGRecord<PhoneWheelCGData_Draw_Info_List> {
 public:
  PhoneWheelCGData_Draw_Info_List(std::int64_t _userID, std::int32_t _language)
      : PhoneWheelCGRecord(_userID), language(_language) {}
  std::int32_t language = 0;
};

/// A draw: `type` 1 free, 0 paid for by a rewarded video.
class PhoneWheelCGData_Draw_Trigger final : public PhoneWheelCGRecord<PhoneWheelCGData_Draw_Trigger> {
 public:
  PhoneWheelCGData_Draw_Trigger(std::int64_t _userID, std::int32_t _type) : PhoneWheelCGRecord(_userID), type(_type) {}
  std::int32_t type = 0;
};

/// Today's sign-in.
class PhoneWheelCGData_Draw_Sign final : public PhoneWheelCGRecord<PhoneWheelCGData_Draw_Sign> {
 public:
  explicit PhoneWheelCGData_Draw_Sign(std::int64_t _userID) : PhoneWheelCGRecord(_userID) {}
};

/// Claims the reward of task `taskID`.
class PhoneWheelCGData_Task_Receive final : public PhoneWheelCGRecord<PhoneWheelCGData_Task_Receive> {
 public:
  PhoneWheelCGData_Task_Receive(std::int64_t _userID, std::int32_t _taskID)
      : PhoneWheelCGRecord(_userID), taskID(_taskID) {}
  std::int32_t taskID = 0;
};

/// Completions of task `taskID` counted since its previous report (not a total).
class PhoneWheelCGData_Draw_Update_Task final : public PhoneWheelCGRecord<PhoneWheelCGData_Draw_Update_Task> {
 public:
  PhoneWheelCGData_Draw_Update_Task(std::int64_t _userID, std::int32_t _taskID, std::int32_t _finishNum)
      : PhoneWheelCGRecord(_userID), taskID(_taskID), finishNum(_finishNum) {}
  std::int32_t taskID = 0;
  std::int32_t finishNum = 0;
};

/// Fragments for the phone, delivered to the receiver given. Its reply is a plain text.
class PhoneWheelCGData_Exchange final : public PhoneWheelCGRecord<PhoneWheelCGData_Exchange> {
 public:
  PhoneWheelCGData_Exchange(std::int64_t _userID, std::string _address, std::string _phone, std::string _name)
      : PhoneWheelCGRecord(_userID), address(std::move(_address)), phone(std::move(_phone)), name(std::move(_name)) {}
  std::string address;
  std::string phone;
  std::string name;
};

/// Known to the server; no client operation sends it.
class PhoneWheelCGData_Turntable_Trigger final : public PhoneWheelCGRecord<PhoneWheelCGData_Turntable_Trigger> {
 public:
  explicit PhoneWheelCGData_Turntable_Trigger(std::int64_t _userID) : PhoneWheelCGRecord(_userID) {}
};

/// Known to the server; no client operation sends it.
class PhoneWheelCGData_Notice final : public PhoneWheelCGRecord<PhoneWheelCGData_Notice> {
 public:
  PhoneWheelCGData_Notice() : PhoneWheelCGRecord(0) {}
};

namespace cg_fields {

using KavoGames::Config::field;
inline constexpr auto kUserID = field("userID", &PhoneWheelCGData::userID);

}  // namespace cg_fields

constexpr auto record_fields(std::type_identity<PhoneWheelCGData_Draw_Info_List>) {
  using T = PhoneWheelCGData_Draw_Info_List;
  return std::tuple{cg_fields::kUserID, cg_fields::field("language", &T::language)};
}

constexpr auto record_fields(std::type_identity<PhoneWheelCGData_Draw_Trigger>) {
  using T = PhoneWheelCGData_Draw_Trigger;
  return std::tuple{cg_fields::kUserID, cg_fields::field("type", &T::type)};
}

constexpr auto record_fields(std::type_identity<PhoneWheelCGData_Draw_Sign>) { return std::tuple{cg_fields::kUserID}; }

constexpr auto record_fields(std::type_identity<PhoneWheelCGData_Task_Receive>) {
  using T = PhoneWheelCGData_Task_Receive;
  return std::tuple{cg_fields::kUserID, cg_fields::field("taskID", &T::taskID)};
}

constexpr auto record_fields(std::type_identity<PhoneWheelCGData_Draw_Update_Task>) {
  using T = PhoneWheelCGData_Draw_Update_Task;
  return std::tuple{cg_fields::kUserID, cg_fields::field("taskID", &T::taskID),
                    cg_fields::field("finishNum", &T::finishNum)};
}

constexpr auto record_fields(std::type_identity<PhoneWheelCGData_Exchange>) {
  using T = PhoneWheelCGData_Exchange;
  return std::tuple{cg_fields::kUserID, cg_fields::field("address", &T::address),
                    cg_fields::field("phone", &T::phone), cg_fields::field("name", &T::name)};
}

constexpr auto record_fields(std::type_identity<PhoneWheelCGData_Turntable_Trigger>) {
  return std::tuple{cg_fields::kUserID};
}

constexpr auto record_fields(std::type_identity<PhoneWheelCGData_Notice>) { return std::tuple{cg_fields::kUserID}; }

}  // namespace PhoneWheel::Net
