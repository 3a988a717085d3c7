/*
 * Keeps the state shared by the red-packet messages: settings, reply handlers and, per reply type,
 * a count of open exchanges with the time of the last send. BeginExchange() raises the count,
 * EndExchange() and Unanswered() lower it, and IsOutstanding() reads it together with the age of
 * the last send.
 */
#include "redpacket/message/red_packet_session.h"

#include <algorithm>

#include "engine/time/wall_clock.h"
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
  _messagesEventDic.Add(receiveType, std::move(owner), std::move(callBack));
}

std::optional<GCHandler> RedPacketSession::FindHandler(const std::string& receiveType) const {
  return _messagesEventDic.Find(receiveType);
}

void RedPacketSession::BeginExchange(const std::string& receiveType) {
  // Asked before the entry is touched, so that expired exchanges are forgotten: with 2 open and
  // the last send 6000 ms ago, the count restarts at 1 instead of 3.
  const bool open = IsOutstanding(receiveType);
  Exchanges& exchanges = exchanges_[receiveType];
  exchanges.open = open ? exchanges.open + 1 : 1;
  exchanges.lastSent = engine::WallClock::current()->now();
}

void RedPacketSession::EndExchange(const std::string& receiveType) {
  const auto found = exchanges_.find(receiveType);
  // Held at 0, because an outcome can arrive after the count was restarted.
  if (found != exchanges_.end()) found->second.open = std::max(0, found->second.open - 1);
}

bool RedPacketSession::IsOutstanding(const std::string& receiveType) const {
  const auto found = exchanges_.find(receiveType);
  if (found == exchanges_.end() || found->second.open == 0) return false;
  return engine::WallClock::current()->now() - found->second.lastSent <
         std::chrono::milliseconds(kRequestTimeout);
}

void RedPacketSession::Unanswered(const std::string& receiveType) {
  // Ended first, so the hook already sees the lowered count.
  EndExchange(receiveType);
  if (onUnanswered) onUnanswered(receiveType);
}

}  // namespace kavo
