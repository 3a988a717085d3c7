// The login, the balance the server reports and the withdrawal limit.
#include <cmath>

#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "framework/i18n/language_localization_manager.h"
#include "redpacket/message/red_packet_session.h"
#include "redpacket/red_envelope_manager.h"

namespace kavo {
namespace {

constexpr float kRollSeconds = 0.5f;

}  // namespace

void RedEnvelopeManager::LoginHandle(const GCLogin& reply) {
  // Without an id every later request would bring a login of its own again, without end.
  if (reply.id <= 0) {
    engine::Log::error("RedEnvelopeManager: the login gave no player id (" + std::to_string(reply.id) +
                       "); the player stays logged out");
    // Leaves before any state changes, so the balance, the limit and the listener are untouched.
    return;
  }
  playerId = reply.id;
  // The session needs its own copy because the messages read the id there, not from the manager.
  RedPacketSession::Instance().playerId = reply.id;
  isLoginSuccess = true;
  isHaveRedCash = reply.hasRedPacket;
  if (haveOpenCashTips) haveOpenCashTips->game_object().set_active(true);
  engine::Log::message("RedEnvelopeManager: logged in as player " + std::to_string(reply.id));
  // Stored first: the id names the key the balance is stored under.
  engine::Prefs::current().set_string(kPlayerIdKey, std::to_string(reply.id));
  SetPlayerMoney(reply.sumCash, false);
  // A limit of 0 passes both tests silently and keeps the current one; a negative limit is logged
  // and ignored.
  if (reply.cashLimit > 0) {
    SetCashLimit(reply.cashLimit);
  } else if (reply.cashLimit < 0) {
    engine::Log::error("RedEnvelopeManager: the login gave the limit " + std::to_string(reply.cashLimit) +
                       "; the limit stays " + std::to_string(cashLimit));
  }
  RequestCashRecord();
  RefreshState();
  // Told last, so the listener finds the id, balance and limit already updated.
  if (redPacketListener) redPacketListener->onInitSuccess(reply);
}

std::string RedEnvelopeManager::PlayerMoneyKey() const {
  const engine::Prefs& prefs = engine::Prefs::current();
  // The stored id wins over the member, so the last player's balance can be found before a login:
  // a stored "42" gives "42PlayerMoney", while no stored id and a playerId of 0 give
  // "0PlayerMoney".
  const std::string id =
      prefs.has_key(kPlayerIdKey) ? prefs.get_string(kPlayerIdKey) : std::to_string(playerId);
  return id + "PlayerMoney";
}

void RedEnvelopeManager::SetPlayerMoney(float _num, bool isNeedPlayAnim, bool acceptZero) {
  // Negative, infinite and NaN amounts are refused, and 0 counts only with acceptZero. So 12.5 is
  // taken as it is, while -1 falls back to GetPlayerMoney().
  const bool fromServer = std::isfinite(_num) && (_num > 0.0f || (acceptZero && _num == 0.0f));
  const float amount = fromServer ? _num : GetPlayerMoney();
  if (isNeedPlayAnim) {
    DoText(cashNum, amount, kRollSeconds);
  } else {
    ShowBalanceText(amount, !fromServer);
  }
  // Saved under the current player's key even when the amount is the fallback, so the store and
  // playerMoney agree afterwards.
  engine::Prefs::current().set_float(PlayerMoneyKey(), amount);
  playerMoney = amount;
  RefreshHaveOpenCashTip();
}

void RedEnvelopeManager::ShowBalanceText(float amount, bool fromStore) {
  // Without a label only the display is skipped; SetPlayerMoney() still saves the balance.
  if (!cashNum) return;
  const std::string number = fromStore ? FloatText(amount) : TwoDecimals(amount);
  cashNum->set_text(FillPlaceholder(LanguageLocalizationManager::Text("多少钱"), number));
}

void RedEnvelopeManager::SetCashLimit(int _cashLimit) {
  // Assigned before the refreshes, which have to show the new limit. No range check is made here;
  // LoginHandle() passes positive values only.
  cashLimit = _cashLimit;
  RefreshLimitTexts();
  RefreshHaveOpenCashTip();
}

}  // namespace kavo
