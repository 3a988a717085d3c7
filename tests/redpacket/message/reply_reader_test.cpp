/*
 * Checks that GetClassByName finds a reader by reply name and that calling it turns JSON text into
 * a record held by its base class.
 */
#include "redpacket/message/reply_reader.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using namespace kavo;

TEST(ReplyReader, TheFiveRepliesAreFoundByFullOrSimpleName) {
  for (const char* name : {"kavo.GCLogin", "kavo.GCLookAd", "kavo.GCCash", "kavo.GCCashTrigger",
                           "kavo.GCCashRecord", "GCLogin", "GCCashRecord"})
    EXPECT_NE(GetClassByName(name), nullptr) << name;
  // Unknown names, a request's name among them, give a null reader, so a caller must test the
  // result before calling it.
  for (const char* name : {"kavo.CGLogin", "kavo.GCNothing", "", "kavo."})
    EXPECT_EQ(GetClassByName(name), nullptr) << name;
}

TEST(ReplyReader, ALoginWithoutALimitKeepsTheClientsLimit) {
  // cashLimit is absent here and comes out as 0, which a login takes as "keep the current limit".
  const auto record = GetClassByName("kavo.GCLogin")(R"({"id":12,"hasRedPacket":true,"sumCash":0.3})");
  const auto& login = dynamic_cast<const GCLogin&>(*record);
  EXPECT_EQ(login.id, 12);
  EXPECT_TRUE(login.hasRedPacket);
  EXPECT_FLOAT_EQ(login.sumCash, 0.3f);
  EXPECT_EQ(login.cashLimit, 0);
}

TEST(ReplyReader, TheLastWithdrawalKeepsItsTextTime) {
  const auto record = GetClassByName("kavo.GCCashRecord")(
      R"({"uuid":"a1b2c3d4e5","cashNum":100,"createTime":"1735000000000"})");
  const auto& last = dynamic_cast<const GCCashRecord&>(*record);
  EXPECT_EQ(last.uuid, "a1b2c3d4e5");
  EXPECT_EQ(last.cashNum, 100);
  EXPECT_EQ(last.createTime, "1735000000000");
}

TEST(ReplyReader, ATextNestedTooDeepIsRefusedWithoutRecursion) {
  // A parser that recursed once per bracket would need 100000 nested calls here; the refusal has
  // to come as an exception.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  EXPECT_THROW(static_cast<void>(GetClassByName("kavo.GCCash")(deep)), std::exception);
}

}  // namespace
