/*
 * A first-in, first-out queue of replies, with each access made under one lock.
 */
#include "redpacket/net/message_buffer.h"

namespace kavo {

void MessageBuffer::DecodeMsg(const std::vector<std::uint8_t>& receiveBytes, const std::string& type) {
  // An empty body is dropped, so it never becomes a message.
  if (receiveBytes.empty()) return;
  std::lock_guard guard(lock_);
  messageQueue.emplace_back(type, receiveBytes);
}

bool MessageBuffer::HasBufferedMessage() {
  std::lock_guard guard(lock_);
  return !messageQueue.empty();
}

std::optional<Message> MessageBuffer::GetBufferedMessage() {
  std::lock_guard guard(lock_);
  // Checked again under this lock, since an earlier HasBufferedMessage() result may be out of
  // date.
  if (messageQueue.empty()) return std::nullopt;
  Message oldest = std::move(messageQueue.front());
  messageQueue.pop_front();
  return oldest;
}

}  // namespace kavo
