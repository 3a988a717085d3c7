/*
 * Pushes more entries than a bounded record can hold and checks that the oldest drop out while the
 * rest keep their order, first over a small table and then with a million strings at the default
 * capacity.
 */
#include "engine/log/bounded_record.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(BoundedRecordTest, KeepsTheNewestEntriesOldestFirst) {
  struct Case {
    std::size_t capacity;
    int pushed;
    std::vector<int> kept;
  };
  const Case cases[] = {
      {3, 0, {}},
      {3, 2, {0, 1}},
      {3, 3, {0, 1, 2}},
      {3, 4, {1, 2, 3}},
      {3, 10, {7, 8, 9}},
      {1, 5, {4}},
  };
  for (const Case& c : cases) {
    engine::BoundedRecord<int> record(c.capacity);
    // The values count up from 0, so 10 pushes into a capacity of 3 must leave 7, 8 and 9.
    for (int i = 0; i < c.pushed; ++i) record.push(i);
    EXPECT_EQ(record, c.kept) << c.pushed << " pushed into " << c.capacity;
  }
}

TEST(BoundedRecordTest, AMillionEntriesLeaveTheRecordAtItsCapacity) {
  engine::BoundedRecord<std::string> record;
  constexpr int kPushed = 1'000'000;
  for (int i = 0; i < kPushed; ++i) record.push("call " + std::to_string(i));
  ASSERT_EQ(record.size(), engine::BoundedRecord<std::string>::kDefaultCapacity);
  EXPECT_EQ(record.back(), "call " + std::to_string(kPushed - 1));
  EXPECT_EQ(record.front(), "call " + std::to_string(kPushed - static_cast<int>(record.capacity())));
  record.clear();
  EXPECT_TRUE(record.empty());
}

}  // namespace
