/*
 * Appends to a byte vector, splitting 16-bit values by hand: 0x1234 is stored as 0x12, 0x34
 * whatever the machine's byte order.
 */
#include "framework/report/byte_buffer.h"

namespace KavoGames::Net {

ByteBuffer::ByteBuffer(std::size_t capacity) { bytes_.reserve(capacity); }

void ByteBuffer::PutShort(std::uint16_t value) {
  bytes_.push_back(static_cast<std::uint8_t>(value >> 8));
  bytes_.push_back(static_cast<std::uint8_t>(value & 0xFF));
}

void ByteBuffer::Put(std::span<const std::uint8_t> bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }

}  // namespace KavoGames::Net
