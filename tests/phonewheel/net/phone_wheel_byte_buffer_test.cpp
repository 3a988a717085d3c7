/*
 * Moves one position through a small buffer to check partial reads, overwriting and growth.
 */
#include "phonewheel/net/phone_wheel_byte_buffer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using PhoneWheel::Net::PhoneWheelByteBuffer;
using Bytes = std::vector<std::uint8_t>;

TEST(PhoneWheelByteBuffer, GetReadsWhatIsThereAndLeavesTheRestAsItWas) {
  PhoneWheelByteBuffer buffer(8);
  buffer.Put(Bytes{1, 2, 3});
  buffer.SetPosition(1);
  Bytes out(4, 9);
  // From position 1, two of the three bytes remain.
  EXPECT_EQ(buffer.Get(out), 2u);
  EXPECT_EQ(out, (Bytes{2, 3, 9, 9}));
  EXPECT_EQ(buffer.Get(out), 0u);
}

TEST(PhoneWheelByteBuffer, PutOverwritesAtThePositionAndGrowsPastTheCapacity) {
  PhoneWheelByteBuffer buffer(2);
  buffer.Put(Bytes{1, 2, 3});
  buffer.SetPosition(2);
  buffer.Put(Bytes{7, 8});
  buffer.SetPosition(6);
  // Position 6 is past the four bytes written, so bytes 4 and 5 must read as zero.
  buffer.Put(Bytes{5});
  buffer.SetPosition(0);
  Bytes out(7);
  EXPECT_EQ(buffer.Get(out), 7u);
  EXPECT_EQ(out, (Bytes{1, 2, 7, 8, 0, 0, 5}));
}

}  // namespace
