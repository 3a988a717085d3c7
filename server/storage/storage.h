#pragma once
// The one seam between the server's endpoint groups and where their records live. Every call is
// one transaction: an endpoint that reads, checks and writes does so in a single call, so two
// requests never interleave inside it. SqliteStorage is the embedded backend; a database shared by
// several servers is another implementation of this class (docs/server.md).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/storage/red_packet_records.h"

namespace server {

/// One report as stored.
struct StoredReport {
  std::int64_t id = 0;
  /// "event" or "error".
  std::string kind;
  /// The payload text.
  std::string text;
  /// When it arrived, milliseconds since 1970-01-01 UTC.
  std::int64_t received_ms = 0;
};

class Storage {
 public:
  virtual ~Storage() = default;

  /// Keeps a report of `kind` ("event" or "error"); false, with a logged error, when it cannot.
  [[nodiscard]] virtual bool add_report(std::string_view kind, std::string_view text,
                                        std::int64_t received_ms) = 0;
  /// The reports of `kind`, oldest first; empty, with a logged error, on failure.
  [[nodiscard]] virtual std::vector<StoredReport> reports(std::string_view kind) = 0;

  // Red packets. Each call finds the caller's player or creates it (one player per package and
  // device however many requests race), and nullopt means the storage failed (logged).

  /// The player, with `facts` kept when given.
  [[nodiscard]] virtual std::optional<RedPacketPlayer> red_packet_player(const RedPacketCaller& caller,
                                                                        const DeviceFacts* facts) = 0;
  /// Whether the player has a pending packet after `decide` was asked (only when none was pending)
  /// for a new one; `day_start_ms` starts the day that a daily cap counts.
  [[nodiscard]] virtual std::optional<bool> look_for_packet(const RedPacketCaller& caller,
                                                           std::int64_t day_start_ms,
                                                           const PacketDecision& decide) = 0;
  /// Credits the pending packet once; an absent packet when none is pending.
  [[nodiscard]] virtual std::optional<std::optional<OpenedPacket>> open_packet(const RedPacketCaller& caller) = 0;
  /// Debits the amount and keeps the withdrawal only when the balance covers it and the least balance.
  [[nodiscard]] virtual std::optional<WithdrawalOutcome> withdraw(const RedPacketCaller& caller,
                                                                 const WithdrawalRequest& request) = 0;
  /// The player's last withdrawal, absent when there is none.
  [[nodiscard]] virtual std::optional<std::optional<StoredWithdrawal>> last_withdrawal(
      const RedPacketCaller& caller) = 0;
  /// Every withdrawal, oldest first, for the operator; empty on failure.
  [[nodiscard]] virtual std::vector<StoredWithdrawal> withdrawals() = 0;
};

}  // namespace server
