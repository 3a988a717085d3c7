#include "redpacket/message/red_packet_session.h"

#include "framework/config/app_config.h"

namespace kavo {

void RedPacketSession::Configure(const RedPacketConfig& config) {
  debugOn = config.debugOn;
  gamePackage = PackageName(config);
}

std::string RedPacketSession::PackageName(const RedPacketConfig& config) {
  if (!config.fakerPacketName.empty()) return config.fakerPacketName;
  return KavoGames::BuildTools::Config::AppConfig::Instance().applicationID;
}

void RedPacketSession::AddMessageEvent(const std::string& receiveType, engine::LifeView owner,
                                       GCHandler callBack) {
  _messagesEventDic.insert_or_assign(receiveType, Registered{std::move(owner), std::move(callBack)});
}

std::optional<GCHandler> RedPacketSession::FindHandler(const std::string& receiveType) const {
  const auto found = _messagesEventDic.find(receiveType);
  if (found == _messagesEventDic.end() || found->second.owner.expired() || !found->second.callBack)
    return std::nullopt;
  return found->second.callBack;
}

}  // namespace kavo
