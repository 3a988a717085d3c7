/*
 * Looks up a reader by type name, gives it a JSON text and checks the typed record that comes
 * back. Records arrive as base pointers and are cast to the expected type by reference, so a
 * reader that built another type would end the test with std::bad_cast. The tests also fix which
 * names have a reader and which texts make a reader throw.
 */
#include "phonewheel/message/gc_records.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "phonewheel/message/task_state.h"
#include "phonewheel/net/phone_wheel_utils.h"

namespace {

using namespace PhoneWheel::Net;
using PhoneWheel::Utils::PhoneWheelUtils;

// The caller owns the record. A name without a reader throws with that name in the message, so a
// misspelt name fails clearly instead of calling a null reader.
std::unique_ptr<PhoneWheelGCData> read_as(const char* typeName, const std::string& text) {
  const auto reader = PhoneWheelUtils::GetClassByName(typeName);
  if (!reader) throw std::runtime_error(std::string("no reader for ") + typeName);
  return reader(text);
}

TEST(PhoneWheelGCRecords, TheStartUpStateIsReadWithItsTemplates) {
  // The key "unknown" holds an object that belongs to no field checked here and must not stop the
  // reading. The second draw entry has only a desc, so its bonusNum has to come out as 0.0.
  const std::string text = R"({"totalRewardNum":150,"surplusDrawNum":2,"rewardNum":40,"totalSignCount":3,
    "freeDrawNum":1,"isSign":false,"tip":"t","phoneModel":"Phone X","unknown":{"a":1},
    "drawTemplate":[{"bonusNum":0.5,"desc":"5片","icon":"i","id":1},{"desc":"谢谢参与"}],
    "taskTemplate":[{"desc":"看视频","goalNum":5,"icon":"video","rewardType":1,"rewardNum":1,"taskID":1,
                     "finishNum":2,"state":0}],
    "signTemplate":[{"id":1,"rewardNum":2,"sheetName":"s"}]})";
  const auto record = read_as("PhoneWheelGCData_Draw_Info_List", text);
  const auto& info = dynamic_cast<const PhoneWheelGCData_Draw_Info_List&>(*record);
  EXPECT_EQ(info.totalRewardNum, 150);
  EXPECT_EQ(info.phoneModel, "Phone X");
  // ASSERT rather than EXPECT, since the lines after it index into the list.
  ASSERT_EQ(info.drawTemplate.size(), 2u);
  EXPECT_DOUBLE_EQ(info.drawTemplate[0].bonusNum, 0.5);
  EXPECT_DOUBLE_EQ(info.drawTemplate[1].bonusNum, 0.0);
  EXPECT_EQ(info.drawTemplate[1].desc, "谢谢参与");
  ASSERT_EQ(info.taskTemplate.size(), 1u);
  EXPECT_EQ(info.taskTemplate[0].goalNum, 5);
  EXPECT_EQ(info.taskTemplate[0].icon, "video");
  ASSERT_EQ(info.signTemplate.size(), 1u);
  EXPECT_EQ(info.signTemplate[0].rewardNum, 2);
}

TEST(PhoneWheelGCRecords, AnEmptyTaskListGivesNoTaskAndAbsentKeysKeepTheirDefaults) {
  const auto record =
      read_as("PhoneWheelGCData_Draw_Info_List", R"({"taskTemplate":[]})");
  // The reference points into the record, which must stay alive while its fields are read.
  const auto& info = dynamic_cast<const PhoneWheelGCData_Draw_Info_List&>(*record);
  EXPECT_TRUE(info.taskTemplate.empty());
  EXPECT_EQ(info.freeDrawNum, 0);
  EXPECT_FALSE(info.isSign);
}

TEST(PhoneWheelGCRecords, EveryReplyRecordIsFoundByItsFullOrSimpleName) {
  for (const char* name : {"PhoneWheelGCData_Draw_Info_List", "PhoneWheelGCData_Draw_Trigger",
                           "PhoneWheelGCData_Draw_Sign", "PhoneWheelGCData_Task_Receive",
                           "PhoneWheelGCData_Draw_Update_Task"}) {
    EXPECT_NE(PhoneWheelUtils::GetClassByName(name), nullptr) << name;
    // Both spellings must lead to the same reader, so the namespace prefix doesn't matter to the
    // lookup.
    EXPECT_EQ(PhoneWheelUtils::GetClassByName(std::string("PhoneWheel.Net.") + name),
              PhoneWheelUtils::GetClassByName(name));
  }
  // None of these names a readable reply: two reply types without a record, the bare base name,
  // the empty name, and a known name under a foreign prefix. The last one shows that the lookup
  // doesn't simply cut everything before the dot.
  for (const char* name : {"PhoneWheelGCData_Exchange", "PhoneWheelGCData_Notice", "PhoneWheelGCData", "",
                           "Other.PhoneWheelGCData_Draw_Sign"})
    EXPECT_EQ(PhoneWheelUtils::GetClassByName(name), nullptr) << name;
}

TEST(PhoneWheelGCRecords, ATextThatIsNotItsRecordIsRefused) {
  // Plain text and the empty text are not JSON, the array is JSON but no object, and 1.5 and "1"
  // are not whole numbers. The type has a reader, as the test above checks, so the throw comes
  // from the text.
  for (const char* text : {"兑换申请已提交", R"([{"areaID":1}])", R"({"areaID":1.5})", R"({"areaID":"1"})", ""})
    EXPECT_ANY_THROW(static_cast<void>(read_as("PhoneWheelGCData_Draw_Trigger", text)))
        << text;
}

TEST(PhoneWheelGCRecords, EachReplyReadsItsFields) {
  // The checked values differ from 0 and false, so a field the reader skipped would show up.
  const auto draw = read_as(
      "PhoneWheelGCData_Draw_Trigger", R"({"freeDrawNum":0,"surplusDrawNum":1,"surplusAdNum":2,"rewardNum":45,"areaID":3})");
  EXPECT_EQ(dynamic_cast<const PhoneWheelGCData_Draw_Trigger&>(*draw).areaID, 3);
  EXPECT_EQ(dynamic_cast<const PhoneWheelGCData_Draw_Trigger&>(*draw).rewardNum, 45);
  const auto sign = read_as("PhoneWheelGCData_Draw_Sign",
                                                         R"({"totalSignCount":4,"isSign":true,"rewardNum":12})");
  EXPECT_TRUE(dynamic_cast<const PhoneWheelGCData_Draw_Sign&>(*sign).isSign);
  const auto receive = read_as(
      "PhoneWheelGCData_Task_Receive", R"({"result":true,"freeDrawNum":3,"surplusDrawNum":1,"rewardNum":5,"tip":"","taskID":2})");
  EXPECT_EQ(dynamic_cast<const PhoneWheelGCData_Task_Receive&>(*receive).taskID, 2);
  const auto update = read_as(
      "PhoneWheelGCData_Draw_Update_Task", R"({"desc":"d","goalNum":5,"taskID":1,"finishNum":5,"state":1})");
  // The 1 in the text is read as the enumerator SECOND_STATE.
  EXPECT_EQ(dynamic_cast<const PhoneWheelGCData_Draw_Update_Task&>(*update).state, SECOND_STATE);
}

}  // namespace
