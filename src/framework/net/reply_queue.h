#pragma once
// The replies of one wire that reached the main thread, each with the reply type its request
// expects, in a locked first-in first-out queue from which the reply pump takes one a frame.

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace framework::net {

/// One reply body, whole as received, and the name of the reply record type it is read as.
class ReplyMessage {
 public:
  ReplyMessage(std::string type, std::vector<std::uint8_t> payload)
      : mType(std::move(type)), mPayload(std::move(payload)) {}

  [[nodiscard]] const std::string& Type() const noexcept { return mType; }
  [[nodiscard]] const std::vector<std::uint8_t>& Payload() const noexcept { return mPayload; }

 private:
  std::string mType;
  std::vector<std::uint8_t> mPayload;
};

class ReplyQueue {
 public:
  /// Queues `receiveBytes` as one message of `type`; an empty body queues nothing.
  void DecodeMsg(std::vector<std::uint8_t> receiveBytes, std::string type);
  [[nodiscard]] bool HasBufferedMessage();
  /// The oldest message, removed; nullopt when there is none.
  [[nodiscard]] std::optional<ReplyMessage> GetBufferedMessage();

 private:
  std::mutex lock_;
  std::deque<ReplyMessage> messageQueue;
};

}  // namespace framework::net
