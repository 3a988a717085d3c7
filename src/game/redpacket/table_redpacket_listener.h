#pragma once
// The game's side of the red-envelope manager: an opening costs a rewarded video (but the very
// first), the red-packet milestones, the phone wheel started after login and fed every credited
// packet, an interstitial after repeated refusals, and the red-packet sound.

#include "redpacket/red_packet_listener.h"

class TableRedpacketListener : public kavo::RedPacketListener {
 public:
  void onOpen() override;
  void onInitSuccess(const kavo::GCLogin& login) override;
  void onRedPacketOpenCount() override;
  void onRedPacketCloseCount() override;
  void onShowWaitOpen() override;
  void onCloseWaitOpen() override;
  void onRedTaskTrigger() override;
};
