/*
 * Keeps typed replies in order of arrival under one lock, so that one thread can add a message
 * while another takes the oldest.
 */
#include "phonewheel/net/phone_wheel_message_buffer.h"

namespace PhoneWheel::Net {

void PhoneWheelMessageBuffer::DecodeMsg(std::vector<std::uint8_t> receiveBytes, std::string type) {
  if (receiveBytes.empty()) return;
  std::lock_guard guard(lock_);
  messageQueue.emplace_back(std::move(type), std::move(receiveBytes));
}

bool PhoneWheelMessageBuffer::HasBufferedMessage() {
  std::lock_guard guard(lock_);
  return !messageQueue.empty();
}

std::optional<PhoneWheelMessage> PhoneWheelMessageBuffer::GetBufferedMessage() {
  std::lock_guard guard(lock_);
  // Tested again under the lock, since the queue may have been emptied after a caller's
  // HasBufferedMessage returned true.
  if (messageQueue.empty()) return std::nullopt;
  PhoneWheelMessage oldest = std::move(messageQueue.front());
  messageQueue.pop_front();
  return oldest;
}

}  // namespace PhoneWheel::Net
