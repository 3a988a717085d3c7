#pragma once
// The red-packet records as the storage seam hands them to the endpoint group: money in integer
// fen, times in milliseconds since 1970-01-01 UTC.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace server {

/// Who is asking: a player is one (package, device) pair, found or created on every request.
struct RedPacketCaller {
  std::string_view package;
  std::string_view device;
  std::int64_t now_ms = 0;
  /// A fresh player id for a new player; called again when the id is taken.
  std::function<std::int64_t()> new_id;
};

/// What a login tells about the device, kept with the player.
struct DeviceFacts {
  std::string device;
  std::string idfa;
  std::string app_version;
  std::string real_package;
  std::string channel;
  std::string imei;
};

struct RedPacketPlayer {
  std::int64_t id = 0;
  std::int64_t balance_fen = 0;
  bool has_pending = false;
};

/// What the grant decision of a look-ad sees.
struct PacketHistory {
  std::int64_t balance_fen = 0;
  std::int64_t packets_ever = 0;
  std::int64_t packets_since_day_start = 0;
  std::optional<std::int64_t> last_packet_ms;
};

/// The amount of the packet to grant, or nullopt for none.
using PacketDecision = std::function<std::optional<std::int64_t>(const PacketHistory&)>;

struct OpenedPacket {
  std::int64_t amount_fen = 0;
  std::int64_t balance_fen = 0;
};

struct WithdrawalRequest {
  std::int64_t amount_fen = 0;
  /// The balance the player must have before any withdrawal.
  std::int64_t least_balance_fen = 0;
  std::string order_id;
  std::string account;
  std::string phone;
  std::string real_name;
};

struct WithdrawalOutcome {
  bool accepted = false;
  std::int64_t balance_fen = 0;
};

/// One withdrawal as stored for the operator.
struct StoredWithdrawal {
  std::string order_id;
  std::int64_t player = 0;
  std::int64_t amount_fen = 0;
  std::string account;
  std::string phone;
  std::string real_name;
  std::int64_t created_ms = 0;
};

}  // namespace server
