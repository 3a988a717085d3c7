// The reply pump of PhoneWheelNetWorkManager.

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "engine/log/log.h"
#include "framework/net/message_wire.h"
#include "phonewheel/net/phone_wheel_base_network_manager.h"
#include "phonewheel/net/phone_wheel_gc_handler.h"
#include "phonewheel/net/phone_wheel_net_work_manager.h"
#include "phonewheel/net/phone_wheel_utils.h"

namespace PhoneWheel::Net {
namespace {

void showTip(const std::string& text) {
  if (PhoneWheelNetWorkManager::showTips) PhoneWheelNetWorkManager::showTips(text);
}

// Reads `text` as the reply record of `type` and hands it to its handler; throws when either fails.
void handle(const std::string& type, const std::string& text) {
  const auto reader = PhoneWheel::Utils::PhoneWheelUtils::GetClassByName(type);
  if (!reader) {
    // The exchange's reply has no record: its text is for the player.
    engine::Log::message("Error Null" + type);
    showTip(text);
    return;
  }
  const std::unique_ptr<PhoneWheelGCData> record = reader(text);
  // A reply with no live handler is dropped without a log entry or a tip. The record is destroyed
  // when this function returns, so a handler must copy whatever it wants to keep.
  if (const auto handler = PhoneWheelGCHandler::FindHandler(type)) (*handler)(*record);
}

// The player sees the reply's own text; the reason for the failure goes only to the log.
void fail(const std::string& type, const std::string& text, const char* what) {
  engine::Log::message("Error Null" + type);
  engine::Log::error("PhoneWheelNetWorkManager: reply " + type + " not handled: " + what);
  showTip(text);
}

}  // namespace

// Empty replies and notices end in the log, and the rest go to handle, whose exceptions end in
// fail. The message has left the queue before it is handled, so a failed reply is not tried again.
void PhoneWheelNetWorkManager::UpdateNet() {
  const PhoneWheelBaseNetworkManager* base = PhoneWheelBaseNetworkManager::Instance.get();
  if (!base || !base->HasBufferedMessage()) return;
  const std::optional<PhoneWheelMessage> message = base->GetBufferedMessage();
  // The test above and the take lock the queue separately, so the result is checked as well.
  if (!message) return;
  const std::string& type = message->Type();
  if (message->Payload().empty()) {
    engine::Log::message("Error Null" + type);
    return;
  }
  const std::string text(message->Payload().begin(), message->Payload().end());
  if (framework::net::IsNotice(text, RESPONSE_TIP)) {
    engine::Log::message("Error" + type + "Content" + text);
    return;
  }
  // Exceptions stop here, so one bad reply does not break the frame update and the next one gets
  // its turn.
  try {
    handle(type, text);
  } catch (const std::exception& e) {
    fail(type, text, e.what());
  } catch (...) {
    fail(type, text, "a handler threw something that is not an exception");
  }
}

}  // namespace PhoneWheel::Net
