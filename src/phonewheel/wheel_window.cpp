// WheelWindow: set-up, opening and closing, the counts and the sign-in strip.

#include "phonewheel/wheel_window.h"

#include <fmt/format.h>

#include <cstdint>

#include "engine/log/log.h"
#include "engine/tween/tween_manager.h"
#include "phonewheel/message/cg_records.h"
#include "phonewheel/net/phone_wheel_gc_handler.h"
#include "phonewheel/net/phone_wheel_net_work_manager.h"
#include "phonewheel/phone_wheel_manager.h"
#include "phonewheel/wheel_animations.h"
#include "phonewheel/wheel_texts.h"
#include "phonewheel/wheel_widgets.h"

namespace PhoneWheel {
namespace {

using widgets::OnClick;
using widgets::SetText;

/// Registers `handle` for replies of record type `Reply` under `name` for `window`'s life.
template <class Reply, class Handle>
void Register(const char* name, WheelWindow& window, Handle handle) {
  // The pointer form of dynamic_cast gives null for a record of another type, so such a record is
  // ignored and never reaches `handle`. The handles registered below capture a bare `this`; the
  // life passed here is what ties them to the window.
  Net::PhoneWheelGCHandler::AddHandler(name, window.life(), [handle](const Net::PhoneWheelGCData& record) {
    if (const auto* reply = dynamic_cast<const Reply*>(&record)) handle(*reply);
  });
}

}  // namespace

// Draws the whole window from the manager's state. FillSlots and FillDays get the manager checked
// here, while UpdateSignStrip and UpdateCounts fetch it again because OnSignReply calls them too.
// The days are filled before UpdateSignStrip puts its marks on them.
void WheelWindow::Init() {
  PhoneWheelManager* manager = PhoneWheelManager::Instance.get();
  if (!manager) {
    engine::Log::error("WheelWindow.Init: the scene has no PhoneWheelManager");
    return;
  }
  RegisterHandlers();
  SetText(PhoneModel, manager->phoneModel);
  WireButtons();
  FillSlots(*manager);
  FillDays(*manager);
  UpdateSignStrip();
  UpdateCounts();
  UpdateTaskList();
}

void WheelWindow::RegisterHandlers() {
  Register<Net::PhoneWheelGCData_Draw_Trigger>("PhoneWheelGCData_Draw_Trigger", *this,
                                               [this](const auto& reply) { OnDrawReply(reply); });
  Register<Net::PhoneWheelGCData_Task_Receive>("PhoneWheelGCData_Task_Receive", *this,
                                               [this](const auto& reply) { OnClaimReply(reply); });
  Register<Net::PhoneWheelGCData_Draw_Update_Task>("PhoneWheelGCData_Draw_Update_Task", *this,
                                                   [this](const auto& reply) { OnTaskProgress(reply); });
  Register<Net::PhoneWheelGCData_Draw_Sign>("PhoneWheelGCData_Draw_Sign", *this,
                                            [this](const auto& reply) { OnSignReply(reply); });
}

// Every start-up reply sets the window up again; its buttons must still act once a click.
void WheelWindow::WireButtons() {
  // OnClick adds a listener and replaces none, so a second pass would run each action twice per
  // click. The button references must therefore be assigned before the first pass, as later calls
  // return here.
  if (wired_) return;
  wired_ = true;
  const engine::Ref<WheelWindow> self = this;
  // Wraps a member function as a click action. It holds a Ref and asks it again at each click, so
  // a click that comes after the window has gone does nothing.
  const auto action = [self](void (WheelWindow::*call)()) {
    return [self, call] {
      if (WheelWindow* window = self.get()) (window->*call)();
    };
  };
  OnClick(StartWheel, action(&WheelWindow::OnStartWheel));
  OnClick(SignBtn, action(&WheelWindow::OnSign));
  OnClick(blackWheeClose, action(&WheelWindow::CloseWheelWindow));
  OnClick(RuleBtn, action(&WheelWindow::OpenRules));
  OnClick(closePopup, action(&WheelWindow::CloseOpenPopup));
  OnClick(CloseRulePopup, action(&WheelWindow::CloseOpenPopup));
  OnClick(ExchangePhoneButton, action(&WheelWindow::OnExchange));
  OnClick(PhoneRewardGetButton, action(&WheelWindow::OpenAddressForm));
  OnClick(PhoneRewardCashButton, action(&WheelWindow::SubmitAddressForm));
  OnClick(Back, action(&WheelWindow::CloseAddressForm));
}

void WheelWindow::FillSlots(const PhoneWheelManager& manager) {
  const std::vector<Net::DrawTemplate>& slots = manager.drawTemplate;
  if (slots.size() < nodes.size())
    limits_.Report("slots", fmt::format("WheelWindow: the server describes {} slots for {} on the wheel; "
                                        "the others keep the scene's look",
                                        slots.size(), nodes.size()));
  // kNoPrizeSlot is a zero-based index, so 8 slots (0 to 7) pass and 7 slots are reported. The
  // report stops nothing: the slots that exist are still filled below.
  if (nodes.size() <= static_cast<std::size_t>(kNoPrizeSlot))
    limits_.Report("ring", fmt::format("WheelWindow: the wheel has {} slots, fewer than the 8 a draw names",
                                       nodes.size()));
  // Stops at the shorter of the two lists. With 8 nodes and 6 templates, nodes 6 and 7 are left
  // untouched; templates beyond the last node are not used.
  for (std::size_t i = 0; i < nodes.size() && i < slots.size(); ++i)
    if (WheelItem* slot = nodes[i].get()) slot->Init(slots[i], measurer);
}

void WheelWindow::FillDays(const PhoneWheelManager& manager) {
  const std::vector<Net::SignTemplate>& days = manager.signTemplate;
  if (days.size() < MissionItems.size())
    limits_.Report("days",
                   fmt::format("WheelWindow: the server describes {} sign-in days for {} in the strip; "
                               "the others are hidden",
                               days.size(), MissionItems.size()));
  // Runs over the whole strip, not just the described days, because the surplus ones have to be
  // hidden. With 7 items and 5 templates, items 5 and 6 are switched off; a later Init with 7
  // templates switches them on again.
  for (std::size_t i = 0; i < MissionItems.size(); ++i) {
    WheelMissionItem* day = MissionItems[i].get();
    if (!day) continue;
    day->game_object().set_active(i < days.size());
    if (i < days.size()) day->Init(days[i], manager.phoneModel);
  }
}

void WheelWindow::ShowWheelWindow() {
  if (showCallBack) showCallBack();
  widgets::SetActive(getCashBtn, false);
  windowOpen = true;
  if (engine::GameObject* panel = WheelWindowObj.get()) {
    // Starting from zero makes the panel grow from nothing, whatever scale an earlier opening or
    // closing left. OutBack carries it slightly past full size before it settles at 1.
    panel->transform().set_local_scale(glm::vec3(0.0f));
    animations::ScalePanel(scene(), *panel, 1.0f, engine::Ease::OutBack);
    animations::FadePanel(scene(), *panel, 1.0f);
  }
}

void WheelWindow::CloseWheelWindow() {
  if (closeCallBack) closeCallBack();
  // The flag changes at once, while the panel is still shrinking, so it tells whether the window
  // is meant to be open and not whether the panel can still be seen.
  windowOpen = false;
  if (engine::GameObject* panel = WheelWindowObj.get()) {
    animations::ScalePanel(scene(), *panel, 0.0f, engine::kDefaultEase);
    animations::FadePanel(scene(), *panel, 0.0f);
  }
  widgets::SetActive(getCashBtn, true);
}

void WheelWindow::HideAtOnce() {
  if (engine::GameObject* panel = WheelWindowObj.get()) {
    // Running tweens are ended before the scale is set; otherwise an opening animation still under
    // way could enlarge the panel again after it was put to zero.
    engine::TweenManager::of(scene()).kill_target(panel->life());
    panel->transform().set_local_scale(glm::vec3(0.0f));
  }
  // Must come before windowOpen is cleared: the button is given back only if the window was open,
  // so hiding a closed window leaves it alone.
  if (windowOpen) widgets::SetActive(getCashBtn, true);
  windowOpen = false;
}

void WheelWindow::UpdateCounts() {
  const PhoneWheelManager* m = PhoneWheelManager::Instance.get();
  if (!m) return;
  // Zero or a negative count shows the TURNWATCH text; a count of 2 shows FREETIME with "2" as its
  // argument.
  SetText(drawNumText, m->freeDrawNum <= 0 ? WheelText("TURNWATCH")
                                           : WheelText("FREETIME", {std::to_string(m->freeDrawNum)}));
  SetText(surplusDrawNumText, WheelText("TURNFREETIME", {std::to_string(m->surplusDrawNum)}));
  SetText(rewardNumText, fmt::format("{}/{}", m->rewardNum, m->totalRewardNum));
  // The casts keep the division fractional: 30 of 100 fills 0.3 of the bar. A total of zero, as
  // before any server state, would divide by zero, so the bar is then empty.
  if (Progress)
    Progress->set_fill_amount(m->totalRewardNum > 0
                                  ? static_cast<float>(m->rewardNum) / static_cast<float>(m->totalRewardNum)
                                  : 0.0f);
}

void WheelWindow::UpdateSignStrip() {
  const PhoneWheelManager* m = PhoneWheelManager::Instance.get();
  if (!m) return;
  widgets::SetInteractable(SignBtn, !m->isSign);
  // Turns the count into a zero-based position in the strip, widened first so that the subtraction
  // cannot overflow. A count of 3 gives position 2; a count of 0 gives -1, which matches no day.
  const std::int64_t today = std::int64_t{m->totalSignCount} - 1;
  if (today < 0 || today >= static_cast<std::int64_t>(MissionItems.size()))
    limits_.Report("day", fmt::format("WheelWindow: sign-in day {} is not one of the {} days of the strip",
                                      m->totalSignCount, MissionItems.size()));
  for (std::size_t i = 0; i < MissionItems.size(); ++i) {
    WheelMissionItem* day = MissionItems[i].get();
    if (!day) continue;
    const auto at = static_cast<std::int64_t>(i);
    day->ShowSelect(at == today);
    // Days before today count as received, today only once isSign is set. With a count of 3, days
    // 0 and 1 are marked, and day 2 as well after signing. A count past the end of the strip marks
    // every assigned day and selects none.
    if (at < today || (at == today && m->isSign)) day->ShowReceived();
  }
}

// Only sends the request. The count, the flag and the fragments change when OnSignReply takes the
// server's answer.
void WheelWindow::OnSign() {
  PhoneWheelManager* m = PhoneWheelManager::Instance.get();
  if (!m) return;
  if (m->isSign) return ShowWheelTip(WheelText("SIGNED"));
  if (Net::PhoneWheelNetWorkManager* net = Net::PhoneWheelNetWorkManager::Instance.get())
    net->SendMessage(Net::PhoneWheelCGData_Draw_Sign(m->userID));
}

void WheelWindow::OnSignReply(const Net::PhoneWheelGCData_Draw_Sign& reply) {
  PhoneWheelManager* m = PhoneWheelManager::Instance.get();
  if (!m) return;
  m->totalSignCount = reply.totalSignCount;
  m->isSign = reply.isSign;
  // The reply carries the new total and not the gain, so the difference must be taken before the
  // manager's rewardNum is overwritten below. With 120 held and 150 in the reply, the tip names
  // 30.
  const std::int64_t gained = std::int64_t{reply.rewardNum} - m->rewardNum;
  // The server answers a second sign-in of the day with the same state: nothing was gained.
  if (gained > 0) {
    ShowWheelTip(WheelText("CONGRATS", {m->phoneModel, std::to_string(gained)}));
  } else {
    ShowWheelTip(WheelText("SIGNED"));
  }
  m->rewardNum = reply.rewardNum;
  // Both redraw from the manager, so they follow the last write to its state.
  UpdateSignStrip();
  UpdateCounts();
}

}  // namespace PhoneWheel
