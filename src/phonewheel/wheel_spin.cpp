// WheelWindow: a draw, from the start click through its video and spin to the landing on the slot
// its own reply named.

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/log/log.h"
#include "phonewheel/message/cg_records.h"
#include "phonewheel/net/phone_wheel_net_work_manager.h"
#include "phonewheel/phone_wheel_manager.h"
#include "phonewheel/wheel_texts.h"
#include "phonewheel/wheel_widgets.h"
#include "phonewheel/wheel_window.h"

namespace PhoneWheel {
namespace {

// The draw type sent with the request: 1 uses up a free draw, 0 is a draw paid for by watching a
// video.
constexpr int kFreeDraw = 1;
constexpr int kPaidDraw = 0;
constexpr float kFirstStepDelay = 0.3f;
constexpr float kLandingPause = 0.8f;
// The spin speeds up for 2 s, slows down for 2 s, and may stop from then on.
constexpr float kStepChanges[] = {-0.01f, -0.03f, 0.01f, 0.03f};
constexpr float kStepChangeSeconds = 1.0f;

/// The manager's counts take those of a draw reply.
void TakeCounts(PhoneWheelManager& manager, const Net::PhoneWheelGCData_Draw_Trigger& reply) {
  manager.freeDrawNum = reply.freeDrawNum;
  manager.rewardNum = reply.rewardNum;
  manager.surplusDrawNum = reply.surplusDrawNum;
}

// The difference of two ints may not fit an int, so it is taken in 64 bits and cut to the range
// here.
int Clamped(std::int64_t value) {
  return static_cast<int>(
      std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// Free draws go first; without any, a remaining paid draw needs a video, and with neither a tip is
// shown. A click during a spin or a video does nothing.
void WheelWindow::OnStartWheel() {
  PhoneWheelManager* m = PhoneWheelManager::Instance.get();
  if (!m || spinning_ || videoPending_) return;
  if (SlotCount() == 0) {
    limits_.Report("no slots", "WheelWindow: the wheel has no slots; no draw can be made");
    return;
  }
  if (m->freeDrawNum > 0) return StartDraw(kFreeDraw);
  if (m->surplusDrawNum <= 0) return ShowWheelTip(WheelText("TURN"));
  if (!StartLuckyDrawCall) {
    engine::Log::error("WheelWindow: no paid-draw step is installed");
    return;
  }
  // Two taps while the video plays are one draw.
  videoPending_ = true;
  SetStartEnabled(false);
  const engine::Ref<WheelWindow> self = this;
  // Each video has its own number, carried by its callbacks. If video 3 reports late while video 4
  // is pending, 3 is not 4 and the call is dropped; a second call for the same video finds
  // `videoPending_` cleared.
  const int video = ++videoSerial_;
  const auto ended = [self, video](bool watched) {
    if (WheelWindow* window = self.get(); window && window->videoPending_ && window->videoSerial_ == video)
      window->OnVideoEnded(watched);
  };
  StartLuckyDrawCall([ended] { ended(true); }, [ended] { ended(false); });
}

void WheelWindow::OnVideoEnded(bool watched) {
  videoPending_ = false;
  if (watched) return StartDraw(kPaidDraw);
  // No draw follows an unwatched video, so the button comes back here. Otherwise it stays off
  // until Landing.
  SetStartEnabled(true);
}

void WheelWindow::StartDraw(int type) {
  PhoneWheelManager* m = PhoneWheelManager::Instance.get();
  Net::PhoneWheelNetWorkManager* net = Net::PhoneWheelNetWorkManager::Instance.get();
  // Wheel takes the step modulo the slot count, so a spin must not start with no slots.
  if (!m || !net || SlotCount() == 0) {
    engine::Log::error("WheelWindow: a draw needs the wheel manager, its network manager and slots");
    return SetStartEnabled(true);
  }
  net->SendMessage(Net::PhoneWheelCGData_Draw_Trigger(m->userID, type));
  SetStartEnabled(false);
  spinning_ = true;
  awaitingReply_ = true;
  drawFailed_ = false;
  drawStartedAt_ = scene().clock().time();
  m->curRewardNum = 0;
  // The target stays the no-prize slot until a reply names another; `awaitingReply_` keeps the
  // wheel from stopping there early.
  reward = NoPrizeSlot();
  isWheel = true;
  isReward = false;
  // The last spin left its landing slot lit, so all highlights are cleared first.
  for (std::int64_t slot = 0; slot < SlotCount(); ++slot) SelectSlot(slot, false);
  // The two sequences run side by side: Wheel moves the highlight, while WheelWait changes its
  // pace and later allows it to stop.
  start_sequence(Wheel());
  start_sequence(WheelWait());
}

// Four changes of 1 s each, so `isReward` allows a stop after about 4 s.
engine::Sequence WheelWindow::WheelWait() {
  for (const float change : kStepChanges) {
    wheeltimeInc = change;
    co_await engine::wait(kStepChangeSeconds);
  }
  isReward = true;
}

engine::Sequence WheelWindow::Wheel() {
  while (true) {
    // `index` runs on from spin to spin and is wrapped here: with 8 slots, step 10 is slot 2.
    realIndex = static_cast<int>(index % SlotCount());
    SelectSlot(index, true);
    ++index;
    co_await engine::wait(wait);
    // Checked once a step. Giving up ends the wait for a reply, so the loop below can finish.
    if (awaitingReply_ && scene().clock().time() - drawStartedAt_ >= kReplyWait) GiveUpOnReply();
    // Stops when the minimum time is over, the outcome is known and the highlight is on the
    // target. Leaving before the highlight is switched off keeps the winning slot lit.
    if (isReward && !awaitingReply_ && realIndex == reward) break;
    wheeltime += wheeltimeInc;
    wait = wheeltime;
    // `index` has already moved on, so the slot just lit is one step back.
    SelectSlot(index - 1, false);
  }
  wheeltime = kFirstStepDelay;
  isWheel = false;
  co_await engine::wait(kLandingPause);
  Landing(realIndex);
}

void WheelWindow::OnDrawReply(const Net::PhoneWheelGCData_Draw_Trigger& reply) {
  PhoneWheelManager* m = PhoneWheelManager::Instance.get();
  if (!m) return;
  if (!awaitingReply_) {
    // Its spin has landed without it: the server's counts hold, its slot is no later spin's.
    engine::Log::message(
        fmt::format("WheelWindow: a draw reply (areaID {}) came after its spin; counts taken", reply.areaID));
    TakeCounts(*m, reply);
    return UpdateCounts();
  }
  awaitingReply_ = false;
  realReward = reply.areaID;
  reward = SlotOfArea(reply.areaID);
  // Must come before TakeCounts, which overwrites the old total: from 20 to 25 fragments is a gain
  // of 5. Landing shows it and refreshes the counts once the wheel has stopped.
  m->curRewardNum = Clamped(std::int64_t{reply.rewardNum} - m->rewardNum);
  TakeCounts(*m, reply);
}

// Clearing `awaitingReply_` also means that a reply arriving later only updates the counts and
// cannot move the target.
void WheelWindow::GiveUpOnReply() {
  engine::Log::message(
      fmt::format("WheelWindow: no draw reply within {} s; landing on the no-prize slot", kReplyWait));
  awaitingReply_ = false;
  drawFailed_ = true;
  reward = NoPrizeSlot();
}

void WheelWindow::Landing(int slot) {
  engine::Log::message(fmt::format("WheelWindow landed on slot {}", slot));
  lastLandedIndex = slot;
  const PhoneWheelManager* m = PhoneWheelManager::Instance.get();
  // Tested first because a failed draw also lands on the no-prize slot and would otherwise get the
  // ordinary message for no prize.
  if (drawFailed_) {
    ShowWheelTip(WheelText("DRAWFAILED"));
  } else if (slot == NoPrizeSlot() || !m) {
    ShowWheelTip(WheelText("THANKS"));
  } else {
    ShowWheelTip(WheelText("CONGRATS", {m->phoneModel, std::to_string(m->curRewardNum)}));
  }
  spinning_ = false;
  UpdateCounts();
  SetStartEnabled(true);
}

// Takes a running step as well as a slot number, since it wraps the value itself.
void WheelWindow::SelectSlot(std::int64_t step, bool on) {
  if (SlotCount() == 0) return;
  if (WheelItem* slot = nodes[static_cast<std::size_t>(step % SlotCount())].get()) slot->Select(on);
}

void WheelWindow::SetStartEnabled(bool on) { widgets::SetInteractable(StartWheel, on); }

// On a wheel too short to have kNoPrizeSlot, the last slot stands in for it.
int WheelWindow::NoPrizeSlot() const { return std::min(kNoPrizeSlot, SlotCount() - 1); }

// Areas count from 1 and slots from 0, so area 1 is slot 0. An area outside the wheel is logged
// and treated as no prize.
int WheelWindow::SlotOfArea(int areaID) {
  if (areaID >= 1 && areaID <= SlotCount()) return areaID - 1;
  limits_.Report("areaID",
                 fmt::format("WheelWindow: a draw landed on area {}, which is not one of the {} slots; "
                             "it lands on the no-prize slot",
                             areaID, SlotCount()));
  return NoPrizeSlot();
}

}  // namespace PhoneWheel
