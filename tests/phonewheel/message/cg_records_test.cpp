/*
 * Builds each request record from fixed values and checks the name TypeName gives and the JSON
 * that ToJson writes. Keys are compared in the order they are written, so the tests fix the wire
 * layout as well as the names. Values are checked either against the exact text or by parsing the
 * text back.
 */
#include "phonewheel/message/cg_records.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace PhoneWheel::Net;

// Parses into ordered_json, because plain nlohmann::json sorts its keys by name and would hide the
// order the record wrote them in.
std::vector<std::string> keys(const PhoneWheelCGData& record) {
  const nlohmann::ordered_json sent = nlohmann::ordered_json::parse(record.ToJson());
  std::vector<std::string> found;
  for (auto item = sent.begin(); item != sent.end(); ++item) found.push_back(item.key());
  return found;
}

TEST(PhoneWheelCGRecords, EachRequestCarriesTheUserIdAndItsOwnFields) {
  struct Case {
    // A reference keeps the derived type, which a copy would slice away; the named locals below
    // outlive the table.
    const PhoneWheelCGData& record;
    const char* typeName;
    std::vector<std::string> keys;
  };
  const PhoneWheelCGData_Draw_Info_List info(7, 1);
  const PhoneWheelCGData_Draw_Trigger draw(7, 1);
  const PhoneWheelCGData_Draw_Sign sign(7);
  const PhoneWheelCGData_Task_Receive receive(7, 2);
  const PhoneWheelCGData_Draw_Update_Task update(7, 1, 3);
  const PhoneWheelCGData_Exchange exchange(7, "a", "p", "n");
  const PhoneWheelCGData_Turntable_Trigger turntable(7);
  const PhoneWheelCGData_Notice notice;
  const std::vector<Case> cases = {
      {info, "PhoneWheelCGData_Draw_Info_List", {"userID", "language"}},
      {draw, "PhoneWheelCGData_Draw_Trigger", {"userID", "type"}},
      {sign, "PhoneWheelCGData_Draw_Sign", {"userID"}},
      {receive, "PhoneWheelCGData_Task_Receive", {"userID", "taskID"}},
      {update, "PhoneWheelCGData_Draw_Update_Task", {"userID", "taskID", "finishNum"}},
      {exchange, "PhoneWheelCGData_Exchange", {"userID", "address", "phone", "name"}},
      {turntable, "PhoneWheelCGData_Turntable_Trigger", {"userID"}},
      {notice, "PhoneWheelCGData_Notice", {"userID"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.record.TypeName(), c.typeName);
    EXPECT_EQ(keys(c.record), c.keys) << c.typeName;
  }
}

TEST(PhoneWheelCGRecords, ADrawSendsItsType) {
  EXPECT_EQ(PhoneWheelCGData_Draw_Trigger(7, 1).ToJson(), R"({"userID":7,"type":1})");
  // A default notice still sends the user id key, with 0.
  EXPECT_EQ(PhoneWheelCGData_Notice().ToJson(), R"({"userID":0})");
}

TEST(PhoneWheelCGRecords, TheExchangeSendsEachTextUnderItsOwnKey) {
  const PhoneWheelCGData_Exchange exchange(7, "北京市海淀区 1号", "13800000000", "张三 \"小\"");
  // Parsed back, so the test doesn't depend on how quotes and Chinese text are escaped.
  const nlohmann::json sent = nlohmann::json::parse(exchange.ToJson());
  EXPECT_EQ(sent.at("address"), "北京市海淀区 1号");
  EXPECT_EQ(sent.at("phone"), "13800000000");
  EXPECT_EQ(sent.at("name"), "张三 \"小\"");
}

TEST(PhoneWheelCGRecords, TheUserIdKeepsAll64Bits) {
  const std::int64_t id = (std::int64_t{1} << 53) + 1;  // beyond a double's exact range
  // Passed through a double, 9007199254740993 would come back as 9007199254740992.
  EXPECT_EQ(nlohmann::json::parse(PhoneWheelCGData_Draw_Sign(id).ToJson()).at("userID").get<std::int64_t>(), id);
}

}  // namespace
