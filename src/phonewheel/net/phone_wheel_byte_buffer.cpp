/*
 * Copies bytes into and out of a vector at one position shared by reading and writing, so a caller
 * must move it back before getting what it has just put.
 */
#include "phonewheel/net/phone_wheel_byte_buffer.h"

#include <algorithm>

namespace PhoneWheel::Net {

void PhoneWheelByteBuffer::Put(std::span<const std::uint8_t> bytes) {
  // Putting 4 bytes at position 2 of a 3-byte buffer resizes it to 6; bytes that fit leave the
  // size alone.
  if (leftRecvMsgBuf.size() < position_ + bytes.size()) leftRecvMsgBuf.resize(position_ + bytes.size());
  std::copy(bytes.begin(), bytes.end(), leftRecvMsgBuf.begin() + static_cast<std::ptrdiff_t>(position_));
  position_ += bytes.size();
}

std::size_t PhoneWheelByteBuffer::Get(std::span<std::uint8_t> bytes) {
  // Keeps the subtraction below from wrapping round when the position lies past the end.
  if (position_ >= leftRecvMsgBuf.size()) return 0;
  const std::size_t count = std::min(bytes.size(), leftRecvMsgBuf.size() - position_);
  const auto from = leftRecvMsgBuf.begin() + static_cast<std::ptrdiff_t>(position_);
  std::copy(from, from + static_cast<std::ptrdiff_t>(count), bytes.begin());
  position_ += count;
  return count;
}

}  // namespace PhoneWheel::Net
