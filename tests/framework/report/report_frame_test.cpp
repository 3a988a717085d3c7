/*
 * Checks the framing of report payloads in both directions. A short payload is followed by four
 * zero bytes; a long one gets four zeros and a two-byte length in front and two zeros behind.
 * Valid frames go through FrameReport and back through UnframeReport, and damaged copies must come
 * back with an error and no payload.
 */
#include "framework/report/report_frame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using KavoGames::Net::FrameReport;
using KavoGames::Net::UnframeReport;
using Bytes = std::vector<std::uint8_t>;

Bytes payload_of(std::size_t size) {
  Bytes payload(size);
  // The letters repeat every 26 bytes, so byte 99 of a 100-byte payload is 99 % 26 = 21, a v.
  for (std::size_t i = 0; i < size; ++i) payload[i] = static_cast<std::uint8_t>('a' + i % 26);
  return payload;
}

struct FrameCase {
  std::size_t payload;
  std::size_t frame;
  Bytes head;  // the frame's first bytes
  Bytes tail;  // its last bytes
};

TEST(ReportFrameTest, ShortPayloadsEndInFourZerosLongOnesCarryTheirLength) {
  // The stored length is that of the whole frame, high byte first: 32764 + 8 = 32772 = 0x8004. The
  // short form ends at 32763 + 4 = 32767, so no frame has 32768 to 32771 bytes.
  const FrameCase cases[] = {
      {0, 4, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {100, 104, {'a', 'b'}, {'v', 0, 0, 0, 0}},
      {32763, 32767, {'a'}, {0, 0, 0, 0}},  // the largest short frame
      {32764, 32772, {0, 0, 0, 0, 0x80, 0x04, 'a'}, {0, 0}},  // the smallest long one
      {40000, 40008, {0, 0, 0, 0, 0x9C, 0x48, 'a'}, {0, 0}},
  };
  for (const FrameCase& c : cases) {
    const Bytes payload = payload_of(c.payload);
    const Bytes frame = FrameReport(payload);
    ASSERT_EQ(frame.size(), c.frame) << "payload of " << c.payload;
    EXPECT_EQ(Bytes(frame.begin(), frame.begin() + static_cast<long>(c.head.size())), c.head) << c.payload;
    EXPECT_EQ(Bytes(frame.end() - static_cast<long>(c.tail.size()), frame.end()), c.tail) << c.payload;
    const auto unframed = UnframeReport(frame);
    ASSERT_TRUE(unframed.payload) << c.payload << ": " << unframed.error;
    EXPECT_EQ(*unframed.payload, payload) << "the payload comes back whole from a frame of " << c.frame;
  }
}

TEST(ReportFrameTest, BytesThatAreNoFrameAreRefusedWithAReason) {
  Bytes long_frame = FrameReport(payload_of(40000));
  Bytes wrong_length = long_frame;
  // Byte 5 is the low half of the length: 0x9C48 becomes 0x9C47, which declares 40007 bytes for a
  // frame of 40008.
  wrong_length[5] = 0x47;
  Bytes no_leading_zeros = long_frame;
  no_leading_zeros[0] = 1;
  Bytes no_trailing_zeros = long_frame;
  no_trailing_zeros[40007] = 1;
  Bytes cut_short = long_frame;
  cut_short.resize(40007);
  const std::pair<std::string, Bytes> cases[] = {
      {"empty", {}},
      {"three bytes", {0, 0, 0}},
      {"short frame without its zeros", {'h', 'i', 0, 0, 0, 1}},
      {"between the forms", Bytes(32770, 0)},
      {"declared length off by one", wrong_length},
      {"long frame not starting with zeros", no_leading_zeros},
      {"long frame without its trailing zeros", no_trailing_zeros},
      {"long frame cut short", cut_short},
  };
  for (const auto& [name, bytes] : cases) {
    const auto unframed = UnframeReport(bytes);
    EXPECT_FALSE(unframed.payload) << name;
    EXPECT_FALSE(unframed.error.empty()) << name;
  }
}

}  // namespace
