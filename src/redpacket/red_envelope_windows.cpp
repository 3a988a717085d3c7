// The red-packet corner and windows: what each shows, how it pops in and out, what its buttons do.
#include <algorithm>

#include "engine/prefs/prefs.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "framework/i18n/language_localization_manager.h"
#include "redpacket/red_envelope_manager.h"
#include "redpacket/window_widgets.h"

namespace kavo {
namespace {

using namespace widgets;

// Positions of allRedNum, which two views share: the first pair is used after an opening, the
// second when the window shows only the balance.
constexpr glm::vec3 kOverseasWonAt{0.0f, 312.0f, 0.0f};
constexpr glm::vec3 kDomesticWonAt{0.0f, 14.0f, 0.0f};
constexpr glm::vec3 kOverseasBalanceAt{0.0f, 96.0f, 0.0f};
constexpr glm::vec3 kDomesticBalanceAt{0.0f, 303.0f, 0.0f};
// About 0.71; dims the withdrawal image while the balance is below the limit.
constexpr float kDimmedAlpha = 180.0f / 255.0f;

std::string lang(std::string_view key) { return LanguageLocalizationManager::Text(key); }

// The one-shot action when there is one (then forgotten), else the standing one.
void runMaskAction(std::function<void()>& oneShot, const std::function<void()>& standing) {
  if (oneShot) {
    // Taken out and cleared before it runs, so an action that sets a new one-shot doesn't have it
    // wiped, and one that changes the mask doesn't run itself again.
    const std::function<void()> action = std::move(oneShot);
    oneShot = nullptr;
    action();
  } else if (standing) {
    standing();
  }
}

}  // namespace

// Brings the windows to their hidden start state, finds the parts to animate and builds the
// sequences. The flag makes the second of the calls from start and Init do nothing.
void RedEnvelopeManager::PrepareWindows() {
  if (windowsPrepared_) return;
  windowsPrepared_ = true;
  for (const auto* window : {&fillInfo, &SubInfo, &cashTips, &haveOne}) setActive(*window, false);
  if (engine::Transform* icon = getAD ? getAD->transform().find("Icon") : nullptr)
    getADIcon = &icon->game_object();
  if (cashTips && !cashTips->transform().children().empty())
    cashTipsObj = &cashTips->transform().children().front()->game_object();
  // maskShown_ is still false here, so this hides the mask without running a close action.
  ChangeMaskState(false);
  BuildOpenButtonPulse();
  for (const auto* window : {&waitOpen, &haveOpen, &getAD, &getCash, &cashRecord}) setActive(*window, false);
  showText(haveOpenCashTips, false);
  if (waitOpenClickButton) {
    // The button may outlive the manager, so the handler holds a checked reference and not a plain
    // this.
    const engine::Ref<RedEnvelopeManager> self = this;
    waitOpenClickButton->on_click().add([self] {
      if (RedEnvelopeManager* manager = self.get()) manager->WaitOpenHandler();
    });
  }
  if (getPacketEffectObj && getPacketEffectText) {
    // Must be read before the first effect, which moves the text away from this place.
    textEffectStartPos = getPacketEffectText->transform().local_position();
    showText(getPacketEffectText, false);
    getPacketEffectObj->set_active(false);
  }
  // Needs getADIcon, found above; without it no shake is built.
  BuildGetADAnim();
  RefreshLimitTexts();
}

// Pops in from half size over 0.5 seconds or out to a tenth over 0.2. A missing object gives an
// empty tween. After a pop-out the caller has to take the object off poppingOut_ and hide it, as
// PopOutAndHide does; left on the list, it would keep counting as not shown.
engine::Tween RedEnvelopeManager::ObjShowAnim(const engine::Ref<engine::GameObject>& obj, bool state) {
  if (!obj) return {};
  engine::TweenManager& tweens = engine::TweenManager::of(scene());
  // A new pop replaces the one under way, so an earlier pop-out's end never hides a window shown again.
  tweens.kill_target(obj->life());
  std::erase(poppingOut_, obj);
  engine::Transform& transform = obj->transform();
  if (state) {
    obj->set_active(true);
    transform.set_local_scale(glm::vec3(0.5f));
    return tweens.scale(transform, 1.0f, showAnimDuration).set_ease(engine::Ease::OutBack);
  }
  transform.set_local_scale(glm::vec3(1.0f));
  poppingOut_.push_back(obj);
  return tweens.scale(transform, 0.1f, hideAnimDuration).set_ease(engine::Ease::InBack);
}

// A window stays active while it pops out, but counts as closed from the moment the pop-out
// starts. So a second tap on close during those 0.2 seconds neither restarts the pop-out nor
// counts another closing.
bool RedEnvelopeManager::IsShown(const engine::Ref<engine::GameObject>& obj) const {
  return obj && obj->active_self() &&
         std::find(poppingOut_.begin(), poppingOut_.end(), obj) == poppingOut_.end();
}

void RedEnvelopeManager::PopOutAndHide(const engine::Ref<engine::GameObject>& obj,
                                       std::function<void()> then) {
  // The follow-up still runs without a window, so steps such as turning off the mask aren't lost.
  if (!obj) {
    if (then) then();
    return;
  }
  // obj refers to the caller's variable, which may be gone when the tween ends, so the end handler
  // keeps a copy.
  const engine::Ref<engine::GameObject> target = obj;
  ObjShowAnim(obj, false).set_link(life()).on_complete([this, target, then = std::move(then)] {
    // The window is off the list and hidden before the follow-up runs, so the follow-up sees it as
    // closed and may show it again.
    std::erase(poppingOut_, target);
    setActive(target, false);
    if (then) then();
  });
}

void RedEnvelopeManager::FinishPopOut(const engine::Ref<engine::GameObject>& obj) {
  if (!obj) return;
  if (std::find(poppingOut_.begin(), poppingOut_.end(), obj) != poppingOut_.end())
    engine::TweenManager::of(scene()).kill_target(obj->life(), true);
  std::erase(poppingOut_, obj);
  obj->set_active(false);
}

// Actions run only when the mask really changes. Going from the wait-open to the have-open window
// calls this with true twice, but the open action runs once. A one-shot action from CheckRedPacket
// goes before the standing one.
void RedEnvelopeManager::ChangeMaskState(bool state) {
  if (maskShown_ && !state) runMaskAction(checkRedPacketCloseAction, closeAction);
  if (!maskShown_ && state) runMaskAction(checkRedPacketOpenAction, openAction);
  maskShown_ = state;
  setActive(mask, state);
}

// Brings the corner in line with the current state: the get-AD button shows while a packet is
// pending, the record button once there is a record.
void RedEnvelopeManager::RefreshState() {
  if (!isInit) return;
  setActive(getCash, true);
  setActive(getAD, isHaveRedCash);
  if (isHaveRedCash) PlayGetADAnim();
  const std::string balance = FloatText(GetPlayerMoney());
  setText(cashNum, isAbroad ? "$" + balance : FillPlaceholder(Texts().money, balance));
  setActive(cashRecordBtn, lastCashRecord.has_value());
}

void RedEnvelopeManager::ShowWaitOpen() {
  // Before the mask goes on: the have-open window's end turns it off.
  FinishPopOut(haveOpen);
  ChangeMaskState(true);
  RefreshWaitOpenDesc();
  ObjShowAnim(waitOpen, true);
  if (waitOpenClose) {
    waitOpenClose->set_active(false);
    // A wait left over from an earlier showing would otherwise bring up the close button too soon.
    stop_sequence(closeButtonSequence_);
    closeButtonSequence_ = start_sequence(ShowCloseButtonLater());
  }
  PlayGetADAnim();
  RefreshState();
  if (redPacketListener) redPacketListener->onShowWaitOpen();
}

void RedEnvelopeManager::RefreshWaitOpenDesc() {
  // Goes by the total of credited packets, which isn't reset the way the event counters are.
  const bool newbie = GetHaveReceivedPacketNum() == 0;
  setText(waitOpenDesc, std::string(newbie ? Texts().newbieDesc : Texts().regularDesc));
}

std::string RedEnvelopeManager::BalanceLine() const {
  return FillPlaceholder("<color=#F2740E>" + lang("yue") + "</color>", FloatText(GetPlayerMoney()));
}

// Swaps the wait-open window for the won amount under the same mask, so the wait-open pop-out gets
// no follow-up that would turn the mask off. The shake paused here starts again in RefreshState if
// the reply brought another packet.
void RedEnvelopeManager::ShowHaveOpen(float moneyNum) {
  getADAnim.pause();
  ChangeMaskState(true);
  if (IsShown(waitOpen)) PopOutAndHide(waitOpen);
  ObjShowAnim(haveOpen, true);
  const std::string amount = FloatText(moneyNum);
  if (isAbroad) {
    setText(currRedNum, "+$" + amount);
    setText(allRedNum, BalanceLine());
  } else {
    setText(currRedNum, FillPlaceholder(Texts().money, amount));
    setText(allRedNum, "<color=#FDD7AE><size=80>" + FloatText(GetPlayerMoney()) + "</size></color>");
  }
  place(allRedNum, isAbroad ? kOverseasWonAt : kDomesticWonAt);
  showText(currRedNum, true);
  RefreshState();
}

// A pending packet comes first. Otherwise the have-open window doubles as a balance view, with the
// won amount hidden and the balance text moved to its other position.
void RedEnvelopeManager::GetCashHandler() {
  if (isHaveRedCash) return ShowWaitOpen();
  ChangeMaskState(true);
  ObjShowAnim(haveOpen, true);
  showText(currRedNum, false);
  if (isAbroad) {
    setText(allRedNum, BalanceLine());
  } else {
    setText(haveOpenTitle, std::string(Texts().balanceTitle));
    showText(haveOpenGetCashTitle, false);
    setText(allRedNum, "<color=#A05614><size=120>" + FloatText(GetPlayerMoney()) + "</size></color>");
  }
  place(allRedNum, isAbroad ? kOverseasBalanceAt : kDomesticBalanceAt);
}

void RedEnvelopeManager::GetADHandler() { ShowWaitOpen(); }

// IsShown makes each part act once per showing. A closing is counted at once, while the mask goes
// off only when the pop-out has ended.
void RedEnvelopeManager::CloseRedEnvelope() {
  if (IsShown(haveOpen)) {
    PopOutAndHide(haveOpen, [this] {
      ChangeMaskState(false);
      // Only a packet just received starts the effect; closing the plain balance view doesn't. If
      // ShowWaitOpen cuts the pop-out short, FinishPopOut still runs this end, so the effect and
      // its balance update aren't lost.
      if (isHaveGetRedPacket && redPacketConfig.showGetEffect) {
        DebugLog("显示红包领取特效");
        ShowGetPacketEffect();
      }
      isHaveGetRedPacket = false;
    });
  }
  if (IsShown(waitOpen)) {
    PopOutAndHide(waitOpen, [this] { ChangeMaskState(false); });
    CountClosing();
  }
  RefreshState();
}

void RedEnvelopeManager::RefreshHaveOpenCashTip() {
  if (isAbroad) {
    setText(haveOpenCashTips, FillPlaceholder(lang("cashnum"), std::to_string(cashLimit)));
    return;
  }
  // With a limit of 100 and a balance of 99.5, 0.50 is missing and the image is dimmed. At exactly
  // 100 nothing is missing and it is shown in full.
  const float missing = static_cast<float>(cashLimit) - playerMoney;
  const bool enough = missing <= 0.0f;
  setText(haveOpenCashTips, enough ? std::string(Texts().canWithdraw)
                                   : FillPlaceholder(Texts().cashShort, TwoDecimals(missing)));
  if (haveOpenGetCashImg) haveOpenGetCashImg->set_color({1.0f, 1.0f, 1.0f, enough ? 1.0f : kDimmedAlpha});
}

// The texts carry the limit as a fixed string, so they have to be filled again whenever cashLimit
// or isAbroad changes.
void RedEnvelopeManager::RefreshLimitTexts() {
  const std::string limit = std::to_string(cashLimit);
  if (isAbroad) {
    setText(fillInfoCashTips, FillPlaceholder(lang("cashLimit"), limit));
    setText(cashNoEnoughTips, FillPlaceholder(lang("cashLimit"), limit));
    setText(recordInfoCashLimitTips, FillPlaceholder(lang("jine"), limit));
    return;
  }
  setText(fillInfoCashTips, FillPlaceholder(Texts().fillInfoLimit, limit));
  setText(cashNoEnoughTips, FillPlaceholder(Texts().notEnough, limit));
  setText(recordInfoCashLimitTips, FillPlaceholder(Texts().recordLimit, limit));
}

void RedEnvelopeManager::OpenCashTips() {
  if (GetPlayerMoney() >= static_cast<float>(cashLimit) || !isLoginSuccess) return ShowFillInfo();
  setActive(cashTips, true);
  ObjShowAnim(cashTipsObj, true);
}

// Only the inner cashTipsObj is animated, so the outer cashTips is hidden in the follow-up. Hidden
// earlier, it would take the pop-out with it.
void RedEnvelopeManager::CloseCashTips() {
  PopOutAndHide(cashTipsObj, [this] { setActive(cashTips, false); });
}

void RedEnvelopeManager::ShowFillInfo() { ObjShowAnim(fillInfo, true); }

void RedEnvelopeManager::ShowSubInfo(const std::string& uuid) {
  ObjShowAnim(SubInfo, true);
  const std::string account = acountInput ? acountInput->text() : std::string();
  setText(acountText, isAbroad ? account : account + std::string(Texts().bound));
  setText(idText, OrderNumber(uuid, playerId));
}

// Undoes what GetCashHandler changed for the balance view: the title and the hidden label.
void RedEnvelopeManager::ResetHaveOpenBalance() {
  setText(haveOpenTitle, std::string(Texts().congratsTitle));
  showText(haveOpenGetCashTitle, true);
  setText(allRedNum, BalanceLine());
}

// Windows already popping out are passed over, so their tweens don't start again from full size.
void RedEnvelopeManager::CloseInfo() {
  for (const auto* window : {&fillInfo, &SubInfo})
    if (IsShown(*window)) PopOutAndHide(*window);
  if (IsShown(cashRecord)) CloseCashRecord();
}

void RedEnvelopeManager::OpenCashRecord() {
  // lastCashRecord is read without further checks below, so this guard must stay even though the
  // button is hidden without a record.
  if (!lastCashRecord) return;
  ObjShowAnim(cashRecord, true);
  setText(recordID, FillPlaceholder(lang("dingdanhao"), lastCashRecord->cashID));
  setText(recordDate, FillPlaceholder(lang("riqi"), lastCashRecord->cashDate));
  setText(recordCashNum, FillPlaceholder(lang("jine"), std::to_string(lastCashRecord->cashNum)));
}

void RedEnvelopeManager::CloseCashRecord() { PopOutAndHide(cashRecord); }

}  // namespace kavo
