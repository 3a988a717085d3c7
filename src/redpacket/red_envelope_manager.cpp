#include "redpacket/red_envelope_manager.h"

#include "engine/log/log.h"

namespace kavo {

void RedEnvelopeManager::CheckRedPacket(std::function<void()> _openAction,
                                        std::function<void()> _closeAction) {
  ++checkCount_;
  engine::Log::message(std::string("RedEnvelopeManager.CheckRedPacket") +
                       (_openAction || _closeAction ? " with actions" : ""));
}

}  // namespace kavo
