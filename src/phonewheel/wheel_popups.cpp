// WheelWindow: the rules and phone-won popups, the exchange and the address form.

#include <glm/glm.hpp>

#include "engine/log/log.h"
#include "phonewheel/message/cg_records.h"
#include "phonewheel/net/phone_wheel_net_work_manager.h"
#include "phonewheel/phone_wheel_manager.h"
#include "phonewheel/wheel_animations.h"
#include "phonewheel/wheel_texts.h"
#include "phonewheel/wheel_widgets.h"
#include "phonewheel/wheel_window.h"

namespace PhoneWheel {
namespace {

constexpr int kPhoneWonPopup = 4;
constexpr int kRulesPopup = 5;
constexpr float kFormAlpha = 0.5f;

/// Shows `object` and pops it in to full size and `alpha`.
void PopIn(engine::Scene& scene, const engine::Ref<engine::GameObject>& object, float alpha) {
  engine::GameObject* target = object.get();
  if (!target) return;
  target->set_active(true);
  animations::ScalePanel(scene, *target, 1.0f, engine::Ease::OutBack);
  animations::FadeImage(scene, *target, alpha);
}

/// Hides `object` and shrinks it to nothing, so that the next opening grows from nothing.
void PopOut(engine::Scene& scene, const engine::Ref<engine::GameObject>& object) {
  engine::GameObject* target = object.get();
  if (!target) return;
  target->set_active(false);
  animations::ScalePanel(scene, *target, 0.0f, engine::Ease::OutBack);
  animations::FadeImage(scene, *target, 0.0f);
}

[[nodiscard]] bool Empty(const engine::Ref<engine::InputField>& field) {
  return !field || field->text().empty();
}

}  // namespace

void WheelWindow::OpenPopup(int type) {
  widgets::SetInteractable(closePopup, type != kRulesPopup);
  popupType = type;
  widgets::SetActive(popup, true);
}

void WheelWindow::ClosePopup() {
  popupType = -1;
  widgets::SetActive(popup, false);
}

void WheelWindow::OpenRules() {
  OpenPopup(kRulesPopup);
  PopIn(scene(), PhoneRule, 1.0f);
}

void WheelWindow::CloseOpenPopup() {
  if (popupType == kRulesPopup) {
    ClosePopup();
    PopOut(scene(), PhoneRule);
  } else if (popupType == kPhoneWonPopup) {
    ClosePopup();
    PopOut(scene(), PhoneRewardGet);
  }
}

// With enough fragments the exchange goes on to the phone-won popup, whose button opens the form.
void WheelWindow::OnExchange() {
  const PhoneWheelManager* m = PhoneWheelManager::Instance.get();
  if (!m) return;
  if (m->rewardNum < m->totalRewardNum)
    return ShowWheelTip(WheelText("FRAGMENTS", {std::to_string(m->totalRewardNum)}));
  exchangeOpen_ = true;
  OpenPopup(kPhoneWonPopup);
  PopIn(scene(), PhoneRewardGet, 1.0f);
}

void WheelWindow::OpenAddressForm() {
  widgets::SetActive(CashContent1, true);
  widgets::SetActive(CashContent2, false);
  PopIn(scene(), PhoneRewardCash, kFormAlpha);
}

void WheelWindow::CloseAddressForm() { PopOut(scene(), PhoneRewardCash); }

void WheelWindow::SubmitAddressForm() {
  if (Empty(Name) || Empty(Number) || Empty(Path)) return ShowWheelTip(WheelText("FORMATERROR"));
  const PhoneWheelManager* m = PhoneWheelManager::Instance.get();
  Net::PhoneWheelNetWorkManager* net = Net::PhoneWheelNetWorkManager::Instance.get();
  // One request an exchange: a second tap, or a form reached another way, sends nothing.
  if (!m || !net || !exchangeOpen_) return;
  exchangeOpen_ = false;
  net->SendMessage(Net::PhoneWheelCGData_Exchange(m->userID, Path->text(), Number->text(), Name->text()));
  CloseAddressForm();
  CloseOpenPopup();
}

}  // namespace PhoneWheel
