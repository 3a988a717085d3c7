/*
 * Wraps report payloads in a frame and takes frames apart again. FrameReport picks the short or
 * long form from the payload size, and UnframeReport picks it from the frame size alone, so both
 * sides must agree on the constants here and on kLongReportFrame.
 */
#include "framework/report/report_frame.h"

#include <algorithm>

#include "framework/report/byte_buffer.h"

namespace KavoGames::Net {
namespace {

constexpr std::size_t kShortTrailer = 4;
// Two zero bytes, then the four-byte length of the whole frame.
constexpr std::size_t kLongHeader = 6;
constexpr std::size_t kLongTrailer = 2;

bool all_zero(std::span<const std::uint8_t> bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; });
}

std::uint32_t read_u32(std::span<const std::uint8_t> bytes) {
  return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
         std::uint32_t{bytes[3]};
}

UnframedReport failed(std::string why) { return {std::nullopt, std::move(why)}; }

UnframedReport unframe_short(std::span<const std::uint8_t> frame) {
  if (frame.size() < kShortTrailer) return failed("a short frame needs at least 4 bytes");
  if (!all_zero(frame.last(kShortTrailer))) return failed("a short frame must end in four zero bytes");
  // A frame of exactly four zero bytes is valid and gives an empty payload.
  const auto payload = frame.first(frame.size() - kShortTrailer);
  return {std::vector<std::uint8_t>(payload.begin(), payload.end()), {}};
}

UnframedReport unframe_long(std::span<const std::uint8_t> frame) {
  // The smallest long frame holds 32764 bytes of payload and is 32772 bytes long, so sizes 32768
  // to 32771 cannot occur. The check also keeps the fixed offsets below in range.
  if (frame.size() < kLongReportFrame + kShortTrailer) return failed("no frame has this size");
  if (!all_zero(frame.first(2))) return failed("a long frame must start with two zero bytes");
  if (read_u32(frame.subspan(2, 4)) != frame.size()) return failed("the declared length is not the frame's size");
  if (!all_zero(frame.last(kLongTrailer))) return failed("a long frame must end in two zero bytes");
  const auto payload = frame.subspan(kLongHeader, frame.size() - kLongHeader - kLongTrailer);
  return {std::vector<std::uint8_t>(payload.begin(), payload.end()), {}};
}

}  // namespace

std::vector<std::uint8_t> FrameReport(std::span<const std::uint8_t> payload) {
  const std::size_t n = payload.size();
  // A payload of 32763 bytes gives a short frame of 32767; one byte more switches to the long
  // form.
  if (n + kShortTrailer < kLongReportFrame) {
    ByteBuffer buffer(n + kShortTrailer);
    buffer.Put(payload);
    buffer.PutShort(0);
    buffer.PutShort(0);
    return buffer.ToArray();
  }
  const auto total = static_cast<std::uint32_t>(n + kLongHeader + kLongTrailer);
  ByteBuffer buffer(total);
  buffer.PutShort(0);
  // The high half goes first, as read_u32 expects: a total of 40008 is 0x9C48, written as 0x0000
  // and then 0x9C48.
  buffer.PutShort(static_cast<std::uint16_t>(total >> 16));
  buffer.PutShort(static_cast<std::uint16_t>(total & 0xFFFF));
  buffer.Put(payload);
  buffer.PutShort(0);
  return buffer.ToArray();
}

UnframedReport UnframeReport(std::span<const std::uint8_t> frame) {
  return frame.size() < kLongReportFrame ? unframe_short(frame) : unframe_long(frame);
}

}  // namespace KavoGames::Net
