#pragma once
// A byte buffer of fixed capacity with big-endian 16-bit and raw-byte writes; the report frame is
// assembled in one.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace KavoGames::Net {

class ByteBuffer {
 public:
  /// An empty buffer that can take `capacity` bytes without growing.
  explicit ByteBuffer(std::size_t capacity);

  /// Appends `value` high byte first.
  void PutShort(std::uint16_t value);
  /// Appends `bytes` as they are.
  void Put(std::span<const std::uint8_t> bytes);
  /// A copy of everything written so far.
  [[nodiscard]] std::vector<std::uint8_t> ToArray() const { return bytes_; }
  /// Bytes written so far.
  [[nodiscard]] std::size_t Size() const noexcept { return bytes_.size(); }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace KavoGames::Net
