/*
 * Checks how a withdrawal's order number and date are formed, and which creation times are
 * refused.
 */
#include "redpacket/cash_record.h"

#include <gtest/gtest.h>

namespace {

TEST(CashRecord, TheOrderNumberIsTheUuidsFirstEightCharactersAndThePlayer) {
  // A uuid shorter than eight characters is used whole, without padding.
  EXPECT_EQ(kavo::OrderNumber("0123456789abcdef", 1024), "012345671024");
  EXPECT_EQ(kavo::OrderNumber("abc", 7), "abc7");
  EXPECT_EQ(kavo::OrderNumber("", 7), "7");
}

TEST(CashRecord, TheTimeIsShownInUtcPlus8) {
  kavo::GCCashRecord reply;
  reply.uuid = "0123456789";
  reply.cashNum = 30;
  std::string why;
  // Times are milliseconds since 1970 in UTC, shown eight hours later. The last is the final
  // millisecond of the year 9999 in UTC, so its shown date already falls in 10000.
  for (const auto& [time, date] :
       {std::pair{"0", "1970/1/1 8:00:00"}, std::pair{"1766620800000", "2025/12/25 8:00:00"},
        std::pair{"253402300799999", "10000/1/1 7:59:59"}}) {
    reply.createTime = time;
    const auto record = kavo::MakeCashRecord(reply, 5, true, why);
    ASSERT_TRUE(record) << time << ": " << why;
    EXPECT_EQ(record->cashDate, date);
    EXPECT_EQ(record->cashNum, 30);
  }
  // Only plain digits pass. The last two are one millisecond past the limit above and 2^63, which
  // does not fit a signed 64-bit integer.
  for (const char* bad : {"", " 1", "1 ", "+1", "-1", "0x10", "253402300800000", "9223372036854775808"}) {
    reply.createTime = bad;
    EXPECT_FALSE(kavo::MakeCashRecord(reply, 5, true, why)) << bad;
  }
}

}  // namespace
