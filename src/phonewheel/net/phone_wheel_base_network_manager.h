#pragma once
// The wheel's transport: posts a request body off the main thread, brings each non-empty
// status-200 reply back to the main thread into the reply queue, and runs the error hook once per
// failed exchange. Create it before PhoneWheelNetWorkManager.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/life.h"
#include "phonewheel/net/phone_wheel_message_buffer.h"

namespace PhoneWheel::Net {

class PhoneWheelBaseNetworkManager : public engine::Component {
 public:
  /// The live manager, recorded on creation.
  static inline engine::Ref<PhoneWheelBaseNetworkManager> Instance;

  /// Makes sure the dispatcher exists and creates the reply queue (main thread, before any request).
  void Init();
  /// Posts `payload` plus four zero bytes to `serverURL` on the thread pool; a non-empty status-200
  /// reply is queued as a message of `type`. Usually a 5000 ms `timeout`.
  void SendMessage(const std::string& serverURL, const std::string& type, std::span<const std::uint8_t> payload,
                   int timeout);
  /// The body sent for `payload`: its bytes followed by exactly four zero bytes.
  [[nodiscard]] static std::vector<std::uint8_t> RequestBody(std::span<const std::uint8_t> payload);

  [[nodiscard]] bool HasBufferedMessage() const { return messsageBuffer && messsageBuffer->HasBufferedMessage(); }
  [[nodiscard]] std::optional<PhoneWheelMessage> GetBufferedMessage() const {
    return messsageBuffer ? messsageBuffer->GetBufferedMessage() : std::nullopt;
  }

  /// Runs the error hook if one is set (main thread).
  void ErrorCallBack() const;

  /// The error hook, run on the main thread after a failed exchange.
  std::function<void()> errorHandlerAction;

 protected:
  void awake() override { Instance = this; }

 private:
  // Shared with the exchanges in flight, whose replies may arrive after this component has gone.
  std::shared_ptr<PhoneWheelMessageBuffer> messsageBuffer;
};

}  // namespace PhoneWheel::Net
