#pragma once
// What the red-packet messages share with the red-envelope manager that drives them: the base URL,
// the player id, the package name sent, the handler registry and the tip shown for a notice.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "framework/config/red_packet_config.h"
#include "framework/core/kavo_singleton.h"
#include "framework/net/handler_registry.h"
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

  /// A request expecting `receiveType` was sent now.
  void BeginExchange(const std::string& receiveType);
  /// One exchange expecting `receiveType` ended, answered or not.
  void EndExchange(const std::string& receiveType);
  /// An exchange expecting `receiveType` has not ended and was sent less than the request time
  /// limit ago (a lost outcome stops counting then).
  [[nodiscard]] bool IsOutstanding(const std::string& receiveType) const;
  /// One exchange expecting `receiveType` ended without a handled reply (the pump's notices and
  /// unreadable replies; the transport's unanswered hook, which the manager connects): ends it and
  /// tells onUnanswered.
  void Unanswered(const std::string& receiveType);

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
  /// Told the reply type of every exchange that ended without a handled reply.
  std::function<void(const std::string&)> onUnanswered;

 private:
  struct Exchanges {
    int open = 0;
    std::chrono::system_clock::time_point lastSent;
  };
  framework::net::HandlerRegistry<GCBase> _messagesEventDic;
  std::map<std::string, Exchanges, std::less<>> exchanges_;
};

}  // namespace kavo
