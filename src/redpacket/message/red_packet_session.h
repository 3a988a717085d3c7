#pragma once
// What the red-packet messages share with the red-envelope manager that drives them: the base URL,
// the player id, the package name sent, the handler registry and the tip shown for a notice.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "framework/config/red_packet_config.h"
#include "framework/core/kavo_singleton.h"
#include "redpacket/message/cg_records.h"

namespace kavo {

class RedPacketSession : public Singleton<RedPacketSession> {
 public:
  /// Takes `config`'s debug switch and package name.
  void Configure(const RedPacketConfig& config);
  /// `fakerPacketName` when set, else the application's package identifier.
  [[nodiscard]] static std::string PackageName(const RedPacketConfig& config);

  /// Registers `callBack` under `receiveType`, replacing any earlier one; it is dropped unseen
  /// once `owner` is gone, so a registry that outlives the scene never calls into freed objects.
  void AddMessageEvent(const std::string& receiveType, engine::LifeView owner, GCHandler callBack);
  /// The live handler under `receiveType`.
  [[nodiscard]] std::optional<GCHandler> FindHandler(const std::string& receiveType) const;

  /// The manager's base URL, without a trailing "/".
  std::string url;
  /// The player's id on the server; 0 until a login reply gave one.
  std::int32_t playerId = 0;
  /// Replies are handled only once the manager is initialised.
  bool isInit = false;
  bool debugOn = false;
  /// Sent as the "gamePackage" header and in the login.
  std::string gamePackage;
  /// The manager's login handler, registered with every login sent.
  engine::LifeView loginOwner;
  GCHandler loginHandle;
  /// Shows a server notice to the player.
  std::function<void(const std::string&)> showTips;

 private:
  struct Registered {
    engine::LifeView owner;
    GCHandler callBack;
  };
  std::map<std::string, Registered, std::less<>> _messagesEventDic;
};

}  // namespace kavo
