/*
 * Sends the client's requests as JSON and ties each to its reply by type name. SendMessage() and
 * AddMessageEvent() both use the name from GetReceiveType(), so a handler is registered under the
 * type the exchange was begun with. While the session has no player id, a login goes out ahead of
 * other requests.
 */
#include "redpacket/message/cg_records.h"

#include <fmt/format.h>

#include "engine/log/log.h"
#include "framework/config/app_config.h"
#include "framework/config/record_json.h"
#include "framework/utils/game_plugin.h"
#include "redpacket/message/device_info.h"
#include "redpacket/message/red_packet_session.h"
#include "redpacket/net/network_manager.h"

namespace kavo {
namespace {

constexpr std::string_view kLoginPath = "login/v2";
// Must equal what GetReceiveType() makes of CGLogin's type name, or the check in SendLoginMsg()
// would look for the wrong reply.
constexpr const char* kLoginReply = "kavo.GCLogin";

}  // namespace

CGBase& CGBase::SendMessage(int timeout) {
  RedPacketSession& session = RedPacketSession::Instance();
  // The path test keeps a login from asking for another login, which would recurse because its own
  // exchange begins only further down.
  if (session.playerId == 0 && path != kLoginPath) SendLoginMsg();
  if (session.debugOn) engine::Log::message("向服务器发送" + path);
  const std::string json = ToJson();
  session.BeginExchange(GetReceiveType());
  NetworkManager::SendMessage(session.url + "/" + path, GetReceiveType(),
                              {reinterpret_cast<const std::uint8_t*>(json.data()), json.size()}, timeout,
                              session.gamePackage);
  return *this;
}

CGBase& CGBase::AddMessageEvent(engine::LifeView owner, GCHandler callBack) {
  RedPacketSession::Instance().AddMessageEvent(GetReceiveType(), std::move(owner), std::move(callBack));
  return *this;
}

std::string CGBase::GetReceiveType() const {
  std::string name = fullTypeName_;
  // Replaces each "CG" by "GC", going on after the replaced pair: "kavo.CGLogin" becomes
  // "kavo.GCLogin".
  for (std::size_t at = name.find("CG"); at != std::string::npos; at = name.find("CG", at + 2))
    name.replace(at, 2, "GC");
  return name;
}

// The fields are filled once, here, so SendLoginMsg() builds a new object for each login to send
// current values.
CGLogin::CGLogin() : CGBase("kavo.CGLogin", kLoginPath) {
  using KavoGames::BuildTools::Config::AppConfig;
  const std::string& package = RedPacketSession::Instance().gamePackage;
  device = "android";
  deviceidfa = DeviceInfo::Instance().DeviceIdfa;
  appversion = AppConfig::Instance().version;
  deviceudid = NetworkManager::GetUDID();
  gamePackage = package;
  realGamePackage = AppConfig::Instance().applicationID;
  channelId = AppConfig::Instance().GetChannelID();
  IMEI = KavoGames::Utils::GamePlugin::GetIMEI();
}

std::string CGLogin::ToJson() const { return KavoGames::Config::ToJson(*this); }

std::string CGLookAd::ToJson() const { return KavoGames::Config::ToJson(*this); }

CGCashTrigger::CGCashTrigger(std::string _aliPayAccount, std::string _phoneNumber, std::string _realName)
    : CGBase("kavo.CGCashTrigger", "cash/trigger/v2"),
      aliPayAccount(std::move(_aliPayAccount)),
      phoneNumber(std::move(_phoneNumber)),
      realName(std::move(_realName)) {}

std::string CGCashTrigger::ToJson() const { return KavoGames::Config::ToJson(*this); }

void SendLoginMsg() {
  RedPacketSession& session = RedPacketSession::Instance();
  // One login at a time: every request sent before the reply would otherwise bring its own.
  if (session.IsOutstanding(kLoginReply)) return;
  CGLogin().SendMessage(kRequestTimeout).AddMessageEvent(session.loginOwner, session.loginHandle);
}

}  // namespace kavo
