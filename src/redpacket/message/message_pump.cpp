/*
 * Takes at most one reply off the network queue per call and settles its exchange in the session.
 * PumpMessage() turns the payload into text and handle() either shows it as a notice or reads the
 * record and calls its handler. A handled reply ends the exchange; a notice, a missing handler or
 * an exception goes to Unanswered() instead.
 */
#include "redpacket/message/message_pump.h"

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/log/log.h"
#include "redpacket/message/red_packet_session.h"
#include "redpacket/message/reply_notice.h"
#include "redpacket/message/reply_reader.h"
#include "redpacket/net/network_manager.h"

namespace kavo {
namespace {

// True when the reply reached its handler.
bool handle(const RedPacketSession& session, const std::string& type, const std::string& text) {
  // Tested before the reader, which throws on text that is not a JSON object. An empty notice
  // shows nothing but still counts as unhandled.
  if (const std::optional<std::string> notice = NoticeText(text)) {
    if (!notice->empty() && session.showTips) session.showTips(*notice);
    return false;
  }
  const ReplyReader reader = GetClassByName(type);
  if (!reader) throw std::runtime_error("no reply record type " + type);
  const std::unique_ptr<GCBase> record = reader(text);
  const std::optional<GCHandler> handler = session.FindHandler(type);
  if (!handler) return false;
  (*handler)(*record);
  return true;
}

}  // namespace

void PumpMessage() {
  RedPacketSession& session = RedPacketSession::Instance();
  if (!session.isInit || !NetworkManager::HasBufferedMessage()) return;
  const std::optional<Message> message = NetworkManager::GetBufferedMessage();
  if (!message) return;
  const std::string text(message->Payload().begin(), message->Payload().end());
  if (session.debugOn) {
    engine::Log::message("收到服务器消息" + message->Type());
    engine::Log::message("收到服务器消息" + text);
  }
  bool handled = false;
  try {
    handled = handle(session, message->Type(), text);
  } catch (const std::exception& e) {
    engine::Log::error("捕获到消息错误,类型为:" + message->Type());
    engine::Log::error(e.what());
  } catch (...) {
    engine::Log::error("捕获到消息错误,类型为:" + message->Type());
    engine::Log::error("a handler threw something that is not an exception");
  }
  // Settled after the handler ran: if it sent the same request again, the open count goes from 2
  // back to 1, and the new exchange stays outstanding.
  if (handled) {
    session.EndExchange(message->Type());
  } else {
    session.Unanswered(message->Type());
  }
}

}  // namespace kavo
