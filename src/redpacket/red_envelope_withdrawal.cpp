// The withdrawal form, its request and reply, and the record of the last withdrawal.
#include "engine/log/log.h"
#include "engine/ui/utf8.h"
#include "framework/i18n/language_localization_manager.h"
#include "redpacket/red_envelope_manager.h"

namespace kavo {
namespace {

constexpr std::string_view kOverseasPhone = "12345678910";
constexpr std::size_t kPhoneLength = 11;

// An unassigned field reads as empty text, so OnSubInfoHandle treats it like a field the player
// left blank.
std::string fieldText(const engine::Ref<engine::InputField>& field) {
  return field ? field->text() : std::string();
}

}  // namespace

void RedEnvelopeManager::OnSubInfoHandle() {
  // isHaveSub stays set from the sending of a request until ReceiveCashTrigger handles the reply,
  // so repeated presses in between send nothing.
  if (isHaveSub) return;
  const std::string name = fieldText(nameInput);
  const std::string account = fieldText(acountInput);
  std::string phone = fieldText(phoneInput);
  if (name.empty()) return ShowTip(LanguageLocalizationManager::Text("shuruxingming"));
  if (account.empty())
    return ShowTip(isAbroad ? LanguageLocalizationManager::Text("shuruzhanghao")
                            : std::string(Texts().enterAccount));
  if (isAbroad) {
    // Abroad no phone is asked for: the constant replaces whatever was typed, the field is updated
    // to show what is sent, and the length check below is skipped.
    phone = kOverseasPhone;
    if (phoneInput) phoneInput->set_text(phone);
  } else if (phone.empty()) {
    return ShowTip(Texts().enterPhone);
  } else if (engine::utf8_length(phone) != kPhoneLength) {
    return ShowTip(Texts().wrongPhone);
  }
  isHaveSub = true;
  RequestCashTrigger(account, phone, name);
}

void RedEnvelopeManager::RequestCashTrigger(const std::string& _aliPayAccount,
                                            const std::string& _phoneNumber, const std::string& _realName) {
  CGCashTrigger request(_aliPayAccount, _phoneNumber, _realName);
  // The amount the form shows; the server decides whether it may be withdrawn.
  request.cashNum = static_cast<float>(cashLimit);
  request.SendMessage(kRequestTimeout).AddMessageEvent(life(), [this](const GCBase& reply) {
    // The cast to a reference throws std::bad_cast if the reply is of another type; it never
    // yields null.
    ReceiveCashTrigger(dynamic_cast<const GCCashTrigger&>(reply));
  });
}

// Accepted and refused replies both take this path: the balance is overwritten with surplusCash
// and the form is released for another try. Only then does isCash choose between the
// submitted-info window and the reply's tip, which is skipped when empty.
void RedEnvelopeManager::ReceiveCashTrigger(const GCCashTrigger& reply) {
  // An accepted withdrawal of everything leaves 0, which is a balance like any other.
  SetPlayerMoney(reply.surplusCash, false, reply.isCash);
  isHaveSub = false;
  if (reply.isCash) {
    ShowSubInfo(reply.uuid);
  } else if (!reply.TIP.empty()) {
    ShowTip(reply.TIP);
  }
  RefreshState();
  ResetHaveOpenBalance();
  RequestCashRecord();
}

void RedEnvelopeManager::RequestCashRecord() {
  CGCashRecord().SendMessage(kRequestTimeout).AddMessageEvent(life(), [this](const GCBase& reply) {
    ReceiveCashRecord(dynamic_cast<const GCCashRecord&>(reply));
  });
}

void RedEnvelopeManager::ReceiveCashRecord(const GCCashRecord& reply) {
  std::string why;
  std::optional<CashRecord> record = MakeCashRecord(reply, playerId, isCN, why);
  // A refused record is only logged; lastCashRecord keeps its earlier value and the state is not
  // refreshed.
  if (!record) {
    engine::Log::error("RedEnvelopeManager: the cash record is refused: " + why);
    return;
  }
  lastCashRecord = std::move(record);
  // The record arrives after ReceiveCashTrigger has already refreshed the state, so a second
  // refresh is needed for it to count.
  RefreshState();
}

}  // namespace kavo
