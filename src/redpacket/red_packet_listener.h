#pragma once
// What the game hears from the red-envelope manager: the moments of the red-packet loop, in slot order.

#include "redpacket/message/gc_records.h"

namespace kavo {

class RedPacketListener {
 public:
  virtual ~RedPacketListener() = default;

  /// The open button was pressed and the opening has to be paid for (the game shows a video, then
  /// calls RedEnvelopeManager::OpenRedPacket).
  virtual void onOpen() = 0;
  /// A login reply has been handled.
  virtual void onInitSuccess(const GCLogin& login) = 0;
  /// The credited red packets reached redPacketOpenEventNum (once per installation).
  virtual void onRedPacketOpenCount() = 0;
  /// The wait-open window was closed redPacketCloseEventNum times in a row.
  virtual void onRedPacketCloseCount() = 0;
  /// The wait-open window has been shown.
  virtual void onShowWaitOpen() = 0;
  /// The wait-open window was closed without opening.
  virtual void onCloseWaitOpen() = 0;
  /// A red packet has been credited.
  virtual void onRedTaskTrigger() = 0;
};

}  // namespace kavo
