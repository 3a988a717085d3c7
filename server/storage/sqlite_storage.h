#pragma once
// Storage in one SQLite file in WAL mode: the embedded backend of a single server.

#include <filesystem>
#include <memory>
#include <span>

#include "server/storage/server_database.h"
#include "server/storage/storage.h"

namespace server {

/// The schema of zubrolo-server's SQLite file, oldest step first.
[[nodiscard]] std::span<const Migration> server_migrations();

class SqliteStorage final : public Storage {
 public:
  /// Opens (creates) `file` and brings its schema up to date; null with a logged error when the
  /// file cannot be used.
  [[nodiscard]] static std::unique_ptr<SqliteStorage> open(const std::filesystem::path& file);

  explicit SqliteStorage(std::unique_ptr<ServerDatabase> database);

  [[nodiscard]] bool add_report(std::string_view kind, std::string_view text,
                                std::int64_t received_ms) override;
  [[nodiscard]] std::vector<StoredReport> reports(std::string_view kind) override;

  [[nodiscard]] std::optional<RedPacketPlayer> red_packet_player(const RedPacketCaller& caller,
                                                                 const DeviceFacts* facts) override;
  [[nodiscard]] std::optional<bool> look_for_packet(const RedPacketCaller& caller, std::int64_t day_start_ms,
                                                    const PacketDecision& decide) override;
  [[nodiscard]] std::optional<std::optional<OpenedPacket>> open_packet(
      const RedPacketCaller& caller) override;
  [[nodiscard]] std::optional<WithdrawalOutcome> withdraw(const RedPacketCaller& caller,
                                                          const WithdrawalRequest& request) override;
  [[nodiscard]] std::optional<std::optional<StoredWithdrawal>> last_withdrawal(
      const RedPacketCaller& caller) override;
  [[nodiscard]] std::vector<StoredWithdrawal> withdrawals() override;

  [[nodiscard]] std::optional<std::optional<WheelState>> wheel_state(const WheelCaller& caller) override;
  [[nodiscard]] std::optional<std::optional<WheelDrawOutcome>> wheel_draw(const WheelCaller& caller,
                                                                          DrawKind kind,
                                                                          std::int32_t fragments) override;
  [[nodiscard]] std::optional<std::optional<WheelSignOutcome>> wheel_sign(
      const WheelCaller& caller, std::span<const std::int32_t> day_fragments) override;
  [[nodiscard]] std::optional<std::optional<WheelTaskProgress>> wheel_task_progress(
      const WheelCaller& caller, std::int32_t task_id, std::int32_t delta, std::int32_t goal) override;
  [[nodiscard]] std::optional<std::optional<WheelClaimOutcome>> wheel_claim(const WheelCaller& caller,
                                                                            std::int32_t task_id,
                                                                            std::int32_t free_draws) override;
  [[nodiscard]] std::optional<std::optional<ExchangeOutcome>> wheel_exchange(
      const WheelCaller& caller, const ExchangeRequest& request) override;
  [[nodiscard]] std::vector<StoredExchange> wheel_exchanges() override;

  /// The file underneath, for its schema version.
  [[nodiscard]] ServerDatabase& database() noexcept { return *database_; }

  using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

 private:
  std::unique_ptr<ServerDatabase> database_;
  /// Prepared once and used under the database's lock: a report is stored on every request.
  Statement insert_report_{nullptr, &sqlite3_finalize};
};

}  // namespace server
