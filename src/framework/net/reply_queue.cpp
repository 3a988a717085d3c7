/*
 * Passes replies on in arrival order, holding one mutex around each access to the deque.
 */
#include "framework/net/reply_queue.h"

namespace framework::net {

void ReplyQueue::DecodeMsg(std::vector<std::uint8_t> receiveBytes, std::string type) {
  if (receiveBytes.empty()) return;
  std::lock_guard guard(lock_);
  messageQueue.emplace_back(std::move(type), std::move(receiveBytes));
}

bool ReplyQueue::HasBufferedMessage() {
  std::lock_guard guard(lock_);
  return !messageQueue.empty();
}

// Test and removal share one lock, so a caller can rely on nullopt without asking
// HasBufferedMessage first.
std::optional<ReplyMessage> ReplyQueue::GetBufferedMessage() {
  std::lock_guard guard(lock_);
  if (messageQueue.empty()) return std::nullopt;
  ReplyMessage oldest = std::move(messageQueue.front());
  messageQueue.pop_front();
  return oldest;
}

}  // namespace framework::net
