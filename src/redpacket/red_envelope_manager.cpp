/*
 * Makes one manager the current one, sets it up and ties it to the transport and the session. The
 * newest manager to awake replaces the older, and only the current one pumps messages in update.
 * Init takes the settings, picks a server address, then once per manager hooks up the transport
 * and sends the login, in that order. Network errors and unanswered requests come back through
 * those hooks and release the flags that the opening and withdrawal steps set. The getters read
 * the stored counters and balance afresh on each call.
 */
#include "redpacket/red_envelope_manager.h"

#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene.h"
#include "engine/system/random.h"
#include "framework/i18n/language_localization_manager.h"
#include "redpacket/message/message_pump.h"
#include "redpacket/message/red_packet_session.h"
#include "redpacket/net/network_manager.h"
#include "redpacket/red_packet_texts.h"

namespace kavo {
namespace {

constexpr const char* kCashReply = "kavo.GCCash";
constexpr const char* kCashTriggerReply = "kavo.GCCashTrigger";

}  // namespace

void RedEnvelopeManager::awake() {
  if (RedEnvelopeManager* previous = Instance.get(); previous && previous != this)
    scene().destroy(previous->game_object());
  Instance = this;
  isCN = IsChineseSystemLanguage();
}

// Either start or Init may come first. PrepareWindows does its work just once, and RefreshState
// does nothing until Init has succeeded.
void RedEnvelopeManager::start() {
  PrepareWindows();
  RefreshState();
}

void RedEnvelopeManager::update() {
  if (Instance.get() == this) PumpMessage();
}

// Each call takes over the settings, even with red packets off, and with them on draws an address
// again. The listener is kept from the call that completes the set-up; a later call's listener is
// ignored.
void RedEnvelopeManager::Init(const RedPacketConfig& config, std::shared_ptr<RedPacketListener> listener) {
  redPacketConfig = config;
  RedPacketSession& session = RedPacketSession::Instance();
  session.Configure(config);
  if (!config.isOpenRedEnvelope) return;
  // Without this check the index below would be 0 into an empty list.
  if (config.redPacketServerUrl.empty()) {
    engine::Log::error(
        "RedEnvelopeManager: red packets are on but redPacketServerUrl is empty; they stay off");
    Hide();
    return;
  }
  // Init may run before start, and the branches below need the pulse sequence and the window texts
  // to be set up.
  PrepareWindows();
  // Drawn only when there is a choice, so that one address leaves the other draws of a run unshifted.
  const int last = static_cast<int>(config.redPacketServerUrl.size()) - 1;
  url = config.redPacketServerUrl[static_cast<std::size_t>(
      last > 0 ? engine::Random::aside().int_inclusive(0, last) : 0)];
  session.url = url;
  if (config.isAbroad) {
    SetIsBoard();
  } else {
    openBtnAnimSequence.play();
  }
  // The rest runs once. The transport's hooks are added with +=, so a second pass would make each
  // of them act twice.
  if (isInit) return;
  redPacketListener = std::move(listener);
  NetworkManager::Instance().Init();
  isInit = true;
  session.isInit = true;
  // Comes before the login is sent, so that its reply or failure finds the handlers in place.
  // RefreshState comes after isInit is set, since it returns at once without it.
  ConnectTransport();
  if (getCash) getCash->set_active(true);
  SendLoginMsg();
  RefreshState();
}

void RedEnvelopeManager::ConnectTransport() {
  RedPacketSession& session = RedPacketSession::Instance();
  const engine::Ref<RedEnvelopeManager> self = this;
  // The transport's hooks outlive managers: only the current one acts on them.
  NetworkManager::Instance().errorHandlerAction += [self] {
    if (self && Instance == self) self->OnNetworkError();
  };
  NetworkManager::Instance().unansweredHandlerAction += [self](const std::string& receiveType) {
    if (self && Instance == self) RedPacketSession::Instance().Unanswered(receiveType);
  };
  session.onUnanswered = [self](const std::string& receiveType) {
    if (RedEnvelopeManager* manager = self.get()) manager->OnUnanswered(receiveType);
  };
  session.loginOwner = life();
  // This handler holds a plain this, unlike the checked references above, so loginOwner is set
  // along with it to name the life it belongs to. The cast throws if the reply is of another type.
  session.loginHandle = [this](const GCBase& reply) { LoginHandle(dynamic_cast<const GCLogin&>(reply)); };
}

void RedEnvelopeManager::OnNetworkError() {
  ShowTip(Texts().networkFailed);
  isHaveSub = false;
}

// A lost opening turns from outstanding into failed, and the next tap in WaitOpenHandler then
// sends it again without a video. The openingSentAt_ test keeps a report from marking a failure
// when no opening is on its way.
void RedEnvelopeManager::OnUnanswered(const std::string& receiveType) {
  if (receiveType == kCashTriggerReply) isHaveSub = false;
  if (receiveType == kCashReply && openingSentAt_) {
    openingSentAt_.reset();
    openingFailed_ = true;
  }
}

void RedEnvelopeManager::SetIsBoard() {
  isAbroad = true;
  RefreshWaitOpenDesc();
  SetCashLimit(cashLimit);
}

void RedEnvelopeManager::Show() { RefreshShowState(true); }

void RedEnvelopeManager::Hide() { RefreshShowState(false); }

void RedEnvelopeManager::RefreshShowState(bool state) {
  if (RedEnvelope) RedEnvelope->set_active(state);
}

float RedEnvelopeManager::GetPlayerMoney() const {
  return engine::Prefs::current().get_float(PlayerMoneyKey());
}

int RedEnvelopeManager::GetHaveReceivedPacketNum() const {
  return engine::Prefs::current().get_int(kOpenAllCountKey);
}

int RedEnvelopeManager::GetOpenCount() const { return engine::Prefs::current().get_int(kOpenCountKey); }

int RedEnvelopeManager::GetCloseCount() const { return engine::Prefs::current().get_int(kCloseCountKey); }

// Judged by the balance and not by a packet count, so it turns true again if the balance falls
// back below the limit.
bool RedEnvelopeManager::isFirstGetRedPacket() const { return GetPlayerMoney() < 0.5f; }

bool RedEnvelopeManager::isShowingRedEnvelope() const { return mask && mask->active_self(); }

std::string RedEnvelopeManager::GetFakerPackName() {
  fakerPackName = RedPacketSession::PackageName(redPacketConfig);
  return fakerPackName;
}

// The kavo:: prefix picks the free function; without it the method would call itself without end.
void RedEnvelopeManager::SendLoginMsg() { kavo::SendLoginMsg(); }

void RedEnvelopeManager::AddMessageEvent(const std::string& receiveType, GCHandler callBack) {
  RedPacketSession::Instance().AddMessageEvent(receiveType, life(), std::move(callBack));
}

void RedEnvelopeManager::DebugLog(const std::string& s) const {
  if (redPacketConfig.debugOn) engine::Log::message(s);
}

void RedEnvelopeManager::ShowTip(std::string_view text) const {
  const RedPacketSession& session = RedPacketSession::Instance();
  if (session.showTips) session.showTips(std::string(text));
}

const RedPacketTexts& RedEnvelopeManager::Texts() const { return redPacketTexts(isCN); }

}  // namespace kavo
