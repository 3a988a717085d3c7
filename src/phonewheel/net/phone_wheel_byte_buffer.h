#pragma once
// A growable in-memory byte stream with a position, in which the wheel builds a request body.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace PhoneWheel::Net {

class PhoneWheelByteBuffer {
 public:
  /// An empty stream that takes `maxSize` bytes without growing.
  explicit PhoneWheelByteBuffer(std::size_t maxSize) { leftRecvMsgBuf.reserve(maxSize); }

  /// Writes all of `bytes` at the position (over what is there, growing as needed) and moves past them.
  void Put(std::span<const std::uint8_t> bytes);
  /// Reads up to `bytes.size()` bytes from the position into `bytes` and moves past them; bytes not
  /// available are left as they were. Returns the number read.
  std::size_t Get(std::span<std::uint8_t> bytes);
  /// Moves the position to `position` bytes from the start (past the end is allowed: a later Put
  /// fills the gap with zeros).
  void SetPosition(std::size_t position) noexcept { position_ = position; }

  /// Bytes written so far.
  [[nodiscard]] std::size_t Size() const noexcept { return leftRecvMsgBuf.size(); }

 private:
  std::vector<std::uint8_t> leftRecvMsgBuf;
  std::size_t position_ = 0;
};

}  // namespace PhoneWheel::Net
