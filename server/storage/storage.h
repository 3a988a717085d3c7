#pragma once
// The one seam between the server's endpoint groups and where their records live. Every call is
// one transaction: an endpoint that reads, checks and writes does so in a single call, so two
// requests never interleave inside it. SqliteStorage is the embedded backend; a database shared by
// several servers is another implementation of this class (docs/server.md).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "server/storage/red_packet_records.h"
#include "server/storage/wheel_records.h"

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
  [[nodiscard]] virtual std::optional<std::optional<OpenedPacket>> open_packet(
      const RedPacketCaller& caller) = 0;
  /// Debits the amount and keeps the withdrawal only when the balance covers it and the least balance.
  [[nodiscard]] virtual std::optional<WithdrawalOutcome> withdraw(const RedPacketCaller& caller,
                                                                  const WithdrawalRequest& request) = 0;
  /// The player's last withdrawal, absent when there is none.
  [[nodiscard]] virtual std::optional<std::optional<StoredWithdrawal>> last_withdrawal(
      const RedPacketCaller& caller) = 0;
  /// Every withdrawal, oldest first, for the operator; empty on failure.
  [[nodiscard]] virtual std::vector<StoredWithdrawal> withdrawals() = 0;

  // The lucky wheel. Each call first starts the caller's day (a new wheel player, or a new day,
  // gets the day's draws and tasks that start again); an absent result means that the id is no
  // red-packet player's, nullopt that the storage failed (logged).

  /// The player's wheel as it stands.
  [[nodiscard]] virtual std::optional<std::optional<WheelState>> wheel_state(const WheelCaller& caller) = 0;
  /// Takes one chance of `kind`, when one is left, and adds `fragments`.
  [[nodiscard]] virtual std::optional<std::optional<WheelDrawOutcome>> wheel_draw(const WheelCaller& caller,
                                                                                  DrawKind kind,
                                                                                  std::int32_t fragments) = 0;
  /// Signs in for the caller's day, once; day k of the cycle (k = sign-ins before, modulo the
  /// days) gives `day_fragments[k]`, which must not be empty.
  [[nodiscard]] virtual std::optional<std::optional<WheelSignOutcome>> wheel_sign(
      const WheelCaller& caller, std::span<const std::int32_t> day_fragments) = 0;
  /// Adds `delta` (above 0) to a task in progress, up to `goal`, which makes it claimable; the
  /// task's progress after, changed or not.
  [[nodiscard]] virtual std::optional<std::optional<WheelTaskProgress>> wheel_task_progress(
      const WheelCaller& caller, std::int32_t task_id, std::int32_t delta, std::int32_t goal) = 0;
  /// Moves a claimable task to claimed, once, and adds `free_draws`.
  [[nodiscard]] virtual std::optional<std::optional<WheelClaimOutcome>> wheel_claim(
      const WheelCaller& caller, std::int32_t task_id, std::int32_t free_draws) = 0;
  /// Takes the phone's fragments and keeps the address, when the player has the fragments and no
  /// exchange waiting.
  [[nodiscard]] virtual std::optional<std::optional<ExchangeOutcome>> wheel_exchange(
      const WheelCaller& caller, const ExchangeRequest& request) = 0;
  /// Every exchange, oldest first, for the operator; empty on failure.
  [[nodiscard]] virtual std::vector<StoredExchange> wheel_exchanges() = 0;
};

}  // namespace server
