/*
 * Logs each ask before looking for the manager, so asks made without one count too.
 */
#include "game/redpacket/red_packet_check.h"

#include "engine/log/log.h"
#include "redpacket/red_envelope_manager.h"

void checkRedPacket() {
  engine::Log::message(kRedPacketCheckLine);
  if (kavo::RedEnvelopeManager* manager = kavo::RedEnvelopeManager::Instance.get())
    manager->CheckRedPacket(nullptr, nullptr);
}
