// When a red packet is offered, how it is opened, and the opening and closing counters.
#include <chrono>
#include <limits>

#include "engine/prefs/prefs.h"
#include "redpacket/message/red_packet_session.h"
#include "redpacket/red_envelope_manager.h"

namespace kavo {
namespace {

constexpr const char* kLookAdReply = "kavo.GCLookAd";
constexpr float kFirstPacketBalance = 0.5f;
// kRequestTimeout is in milliseconds, while SecondsSince gives seconds.
constexpr double kOpeningLimitSeconds = kRequestTimeout / 1000.0;

engine::WallClock::TimePoint now() { return engine::WallClock::current()->now(); }

}  // namespace

// Infinity makes "never" count as longer ago than any interval, so a first request or offer
// doesn't have to wait.
double RedEnvelopeManager::SecondsSince(const std::optional<TimePoint>& since) const {
  if (!since) return std::numeric_limits<double>::infinity();
  return std::chrono::duration<double>(now() - *since).count();
}

// With a packet pending, offers it again once the wait interval is over; otherwise asks the server
// for one once currRedPacketInterval is over. Both actions are stored before the timers are
// checked, so a call that offers nothing still leaves them for the next change of the mask.
void RedEnvelopeManager::CheckRedPacket(std::function<void()> _openAction,
                                        std::function<void()> _closeAction) {
  if (!isInit) return;
  DebugLog("CheckRedEnvelope");
  checkRedPacketOpenAction = std::move(_openAction);
  checkRedPacketCloseAction = std::move(_closeAction);
  if (isHaveRedCash) {
    if (SecondsSince(currRedTriggerTimer) <= redPacketConfig.getRedPacketWaitInterval) return;
    if (redPacketConfig.isForceOpenRed) {
      ShowWaitOpen();
    } else {
      ShowHaveOneAnim();
    }
    currRedTriggerTimer = now();
    return;
  }
  if (SecondsSince(LastCashADTime) < currRedPacketInterval) return;
  // One ad-look at a time: a second one before the reply could offer the same packet twice.
  if (RedPacketSession::Instance().IsOutstanding(kLookAdReply)) return;
  // The interval starts at the send; counted from credited packets, it still needs a first start.
  if (!redPacketConfig.isADSuccessCountTime || !LastCashADTime) LastCashADTime = now();
  // Starts the wait interval too, so a packet granted by this request isn't offered a second time
  // right after ReceiveLookAD has shown it.
  currRedTriggerTimer = now();
  RequestLookAd();
}

void RedEnvelopeManager::RequestLookAd() {
  CGLookAd(-1).SendMessage(kRequestTimeout).AddMessageEvent(life(), [this](const GCBase& reply) {
    ReceiveLookAD(dynamic_cast<const GCLookAd&>(reply));
  });
}

void RedEnvelopeManager::ReceiveLookAD(const GCLookAd& reply) {
  isHaveRedCash = reply.hasRedPacket;
  if (reply.hasRedPacket) {
    // When the interval counts from credited packets, ReceiveGCCash sets it instead.
    if (!redPacketConfig.isADSuccessCountTime)
      currRedPacketInterval = redPacketConfig.getRedPacketSuccessInterval;
    ShowWaitOpen();
  } else {
    currRedPacketInterval = redPacketConfig.getRedPacketFailInterval;
  }
  // Must come last, as it overrides both branches: with a balance of 0.3 the first-packet interval
  // applies whether or not a packet was granted.
  if (playerMoney < kFirstPacketBalance) currRedPacketInterval = redPacketConfig.firstRedPacketInterval;
}

// A tap is ignored while an opening is within its time limit, sends a late or failed one again,
// and otherwise goes to the listener. The listener's side later calls OpenRedPacket.
void RedEnvelopeManager::WaitOpenHandler() {
  if (openingSentAt_ && SecondsSince(openingSentAt_) <= kOpeningLimitSeconds) {
    DebugLog("红包开启请求尚未返回");
    return;
  }
  // Paid for already: an opening that failed or went unanswered is sent again without a video.
  if (openingSentAt_ || openingFailed_) {
    // The counter is for closings in a row, and an opening breaks the row.
    engine::Prefs::current().set_int(kCloseCountKey, 0);
    RequestCGCash();
    return;
  }
  if (redPacketListener) redPacketListener->onOpen();
}

void RedEnvelopeManager::OpenRedPacket() {
  if (openingSentAt_ && SecondsSince(openingSentAt_) <= kOpeningLimitSeconds) return;
  engine::Prefs::current().set_int(kCloseCountKey, 0);
  RequestCGCash();
}

// Sending clears openingFailed_, so an opening counts as either on its way or failed, not both.
void RedEnvelopeManager::RequestCGCash() {
  CGCash().SendMessage(kRequestTimeout).AddMessageEvent(life(), [this](const GCBase& reply) {
    ReceiveGCCash(dynamic_cast<const GCCash&>(reply));
  });
  lastRequestRedTime = now();
  openingSentAt_ = lastRequestRedTime;
  openingFailed_ = false;
}

// Stores the reply before any window opens, because the get-packet effect reads gcCash later.
// isHaveGetRedPacket tells CloseRedEnvelope that the window showed a won packet and not just the
// balance.
void RedEnvelopeManager::ReceiveGCCash(const GCCash& reply) {
  openingSentAt_.reset();
  openingFailed_ = false;
  CountOpening();
  lastReceiveRedTime = now();
  isHaveGetRedPacket = true;
  gcCash = reply;
  if (redPacketConfig.isADSuccessCountTime) {
    LastCashADTime = now();
    // playerMoney is still the balance before this packet here, so going from 0.3 to 1.0 still
    // picks the first-packet interval.
    currRedPacketInterval = playerMoney < kFirstPacketBalance ? redPacketConfig.firstRedPacketInterval
                                                              : redPacketConfig.getRedPacketSuccessInterval;
  }
  isHaveRedCash = reply.hasRedPacket;
  // With the effect on, the balance is set when the flying amount lands.
  if (!redPacketConfig.showGetEffect) SetPlayerMoney(reply.sumCash, false);
  ShowHaveOpen(reply.redMoney);
}

// The total only grows. The event counter stops at -1, so the event fires once: with an eventNum
// of 3 it goes 0, 1, 2, then -1 on the third packet.
void RedEnvelopeManager::CountOpening() {
  engine::Prefs& prefs = engine::Prefs::current();
  prefs.set_int(kOpenAllCountKey, prefs.get_int(kOpenAllCountKey) + 1);
  if (const int count = prefs.get_int(kOpenCountKey); count != -1) {
    const int eventNum = redPacketConfig.redPacketOpenEventNum;
    if (count + 1 >= eventNum) {
      DebugLog("红包领取累计达" + std::to_string(eventNum) + "次 触发事件");
      prefs.set_int(kOpenCountKey, -1);
      if (redPacketListener) redPacketListener->onRedPacketOpenCount();
    } else {
      prefs.set_int(kOpenCountKey, count + 1);
    }
  }
  // The wheel's red-packet task is daily, so it hears of every credited packet.
  if (redPacketListener) redPacketListener->onRedTaskTrigger();
}

// Unlike the opening event this one repeats: with an eventNum of 3, the third closing in a row
// fires it and the count restarts from 0.
void RedEnvelopeManager::CountClosing() {
  engine::Prefs& prefs = engine::Prefs::current();
  const int count = prefs.get_int(kCloseCountKey) + 1;
  prefs.set_int(kCloseCountKey, count);
  if (redPacketListener) redPacketListener->onCloseWaitOpen();
  const int eventNum = redPacketConfig.redPacketCloseEventNum;
  if (count < eventNum) return;
  prefs.set_int(kCloseCountKey, 0);
  DebugLog("触发红包连续关闭事件" + std::to_string(eventNum));
  if (redPacketListener) redPacketListener->onRedPacketCloseCount();
}

}  // namespace kavo
