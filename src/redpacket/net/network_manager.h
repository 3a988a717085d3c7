#pragma once
// The red-packet transport: posts a request body off the main thread, brings each status-200 reply
// back to the main thread into the reply queue, and runs the error hook once per failed exchange.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ad/ad_types.h"
#include "framework/core/kavo_manager.h"
#include "framework/utils/game_utils.h"
#include "redpacket/net/message_buffer.h"

namespace kavo {

class NetworkManager : public Manager<NetworkManager> {
 public:
  static constexpr std::string_view CommonUtils_UDID = KavoGames::Utils::GameUtils::CommonUtils_UDID;

  /// Makes sure the dispatcher exists (main thread, once, before any request).
  void Init() override;
  /// Posts `payload` plus four zero bytes to `serverURL` with the "gamePackage" and "deviceudid"
  /// headers, on the thread pool; a non-empty status-200 reply is queued as a message of `type`.
  static void SendMessage(const std::string& serverURL, const std::string& type,
                          std::span<const std::uint8_t> payload, int timeout, const std::string& gamePackage);
  /// The body sent for `payload`: its bytes followed by exactly four zero bytes.
  [[nodiscard]] static std::vector<std::uint8_t> RequestBody(std::span<const std::uint8_t> payload);

  [[nodiscard]] static bool HasBufferedMessage() { return messsageBuffer().HasBufferedMessage(); }
  [[nodiscard]] static std::optional<Message> GetBufferedMessage() {
    return messsageBuffer().GetBufferedMessage();
  }

  /// Runs the error hook if one is set (main thread).
  void ErrorCallBack() const;
  /// Queues ErrorCallBack on the dispatcher; safe from any thread.
  static void QueueErrorCallBack();
  /// Runs the unanswered hook with `type` (main thread).
  void UnansweredCallBack(const std::string& type) const;
  /// Queues UnansweredCallBack on the dispatcher; safe from any thread.
  static void QueueUnansweredCallBack(const std::string& type);

  /// The generated device identifier, stable for the installation.
  [[nodiscard]] static std::string GetUDID() { return KavoGames::Utils::GameUtils::GetUDID(); }
  /// Whole milliseconds since 1970-01-01 00:00 UTC.
  [[nodiscard]] static std::int64_t CurrentTimeMillis() {
    return KavoGames::Utils::GameUtils::CurrentTimeMillis();
  }

  /// The error hook, run on the main thread after a failed exchange.
  KavoGames::ad::Multicast<> errorHandlerAction;
  /// Run on the main thread, with the reply type, once for every exchange that queued no reply
  /// (a failure, a status other than 200, an empty body, a request never sent); the reply pump
  /// runs it too for a reply it could not hand to a handler. Those who wait for a reply stop waiting.
  KavoGames::ad::Multicast<const std::string&> unansweredHandlerAction;

 private:
  static MessageBuffer& messsageBuffer();
};

}  // namespace kavo
