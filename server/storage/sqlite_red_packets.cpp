// SqliteStorage's red-packet calls: each one transaction that finds (or creates) the player and
// then reads, checks and writes, so concurrent requests of one player never interleave.

#include <fmt/format.h>

#include "engine/log/log.h"
#include "server/storage/sqlite_statement.h"
#include "server/storage/sqlite_storage.h"

namespace server {
namespace {

using sqlite::bind_text;
using sqlite::column_text;
using sqlite::failed;
using sqlite::prepare;
using sqlite::Statement;

// A player id is drawn until a free one is found; this many taken ids in a row means the draw is broken.
constexpr int kIdAttempts = 32;

// The pending flag comes from an EXISTS subquery in the same read as the balance, so both describe
// one moment. The result is absent both when no row matches and when the statement fails;
// find_or_add_player goes on to its insert in either case.
std::optional<RedPacketPlayer> find_player(sqlite3* connection, const RedPacketCaller& caller) {
  const Statement select = prepare(connection,
                                   "SELECT id, balance_fen, EXISTS (SELECT 1 FROM rp_packets WHERE player = "
                                   "rp_players.id AND state = 'pending')"
                                   " FROM rp_players WHERE game_package = ?1 AND device_udid = ?2");
  if (!select) return std::nullopt;
  bind_text(select.get(), 1, caller.package);
  bind_text(select.get(), 2, caller.device);
  if (sqlite3_step(select.get()) != SQLITE_ROW) return std::nullopt;
  return RedPacketPlayer{sqlite3_column_int64(select.get(), 0), sqlite3_column_int64(select.get(), 1),
                         sqlite3_column_int(select.get(), 2) != 0};
}

// Inside a write transaction nobody else can add the same (package, device), so an ignored
// insert means the drawn id is taken.
std::optional<RedPacketPlayer> find_or_add_player(sqlite3* connection, const RedPacketCaller& caller) {
  if (std::optional<RedPacketPlayer> found = find_player(connection, caller)) return found;
  const Statement insert =
      prepare(connection,
              "INSERT OR IGNORE INTO rp_players (id, game_package, device_udid, created_ms)"
              " VALUES (?1, ?2, ?3, ?4)");
  if (!insert) return std::nullopt;
  // Each turn draws a new id and tries the same prepared insert again. Only an ignored insert
  // leads to another turn; a step that ends in anything but SQLITE_DONE gives up at once, as a new
  // id would not cure a storage error.
  for (int attempt = 0; attempt < kIdAttempts; ++attempt) {
    const std::int64_t id = caller.new_id();
    // SQLite refuses new bindings on a statement that has been stepped and not reset, so from the
    // second turn on this must come before the binds.
    sqlite3_reset(insert.get());
    sqlite3_bind_int64(insert.get(), 1, id);
    bind_text(insert.get(), 2, caller.package);
    bind_text(insert.get(), 3, caller.device);
    sqlite3_bind_int64(insert.get(), 4, caller.now_ms);
    if (sqlite3_step(insert.get()) != SQLITE_DONE) return std::nullopt;
    // An ignored insert also ends in SQLITE_DONE, so the change count tells the two apart: 1 when
    // the row went in, 0 when it was skipped. The new player is reported with balance 0 and
    // nothing pending, without reading the row back.
    if (sqlite3_changes(connection) == 1) return RedPacketPlayer{id, 0, false};
  }
  return std::nullopt;
}

// Overwrites all six columns with the facts of this call, so nothing of an earlier report is
// merged in. An UPDATE that matches no row also ends in SQLITE_DONE: true means that the statement
// ran, and the caller must pass an id it has just found in the same transaction.
bool keep_facts(sqlite3* connection, std::int64_t player, const DeviceFacts& facts) {
  const Statement update = prepare(connection,
                                   "UPDATE rp_players SET device = ?2, idfa = ?3, app_version = ?4,"
                                   " real_package = ?5, channel = ?6, imei = ?7 WHERE id = ?1");
  if (!update) return false;
  sqlite3_bind_int64(update.get(), 1, player);
  bind_text(update.get(), 2, facts.device);
  bind_text(update.get(), 3, facts.idfa);
  bind_text(update.get(), 4, facts.app_version);
  bind_text(update.get(), 5, facts.real_package);
  bind_text(update.get(), 6, facts.channel);
  bind_text(update.get(), 7, facts.imei);
  return sqlite3_step(update.get()) == SQLITE_DONE;
}

// Sums up a player's packets, pending and credited alike, for the decision in look_for_packet. The
// comparison yields 1 or 0 per row, so its SUM counts the packets since the day began: with a day
// start of 1000 and packets at 900, 1000 and 1500, the total is 3, today's count 2 and the last
// time 1500. The balance is copied from `player`, not read again.
std::optional<PacketHistory> packet_history(sqlite3* connection, const RedPacketPlayer& player,
                                            std::int64_t day_start_ms) {
  const Statement select = prepare(connection,
                                   "SELECT COUNT(*), COALESCE(SUM(created_ms >= ?2), 0), MAX(created_ms)"
                                   " FROM rp_packets WHERE player = ?1");
  if (!select) return std::nullopt;
  sqlite3_bind_int64(select.get(), 1, player.id);
  sqlite3_bind_int64(select.get(), 2, day_start_ms);
  // An aggregate without GROUP BY gives one row even for a player with no packets, so a missing
  // row here is a storage error and not an empty history.
  if (sqlite3_step(select.get()) != SQLITE_ROW) return std::nullopt;
  PacketHistory history{player.balance_fen, sqlite3_column_int64(select.get(), 0),
                        sqlite3_column_int64(select.get(), 1), std::nullopt};
  // MAX over no rows is NULL, which sqlite3_column_int64 would turn into 0, a seemingly real time.
  // The type check keeps "no packet yet" absent instead.
  if (sqlite3_column_type(select.get(), 2) != SQLITE_NULL)
    history.last_packet_ms = sqlite3_column_int64(select.get(), 2);
  return history;
}

// The packet starts as pending and leaves the balance alone; the money is added when open_packet
// credits it. This does not look for another pending packet itself, so the caller must have ruled
// that out in the same transaction.
bool add_packet(sqlite3* connection, std::int64_t player, std::int64_t amount_fen, std::int64_t now_ms) {
  const Statement insert = prepare(
      connection,
      "INSERT INTO rp_packets (player, amount_fen, state, created_ms) VALUES (?1, ?2, 'pending', ?3)");
  if (!insert) return false;
  sqlite3_bind_int64(insert.get(), 1, player);
  sqlite3_bind_int64(insert.get(), 2, amount_fen);
  sqlite3_bind_int64(insert.get(), 3, now_ms);
  return sqlite3_step(insert.get()) == SQLITE_DONE;
}

// The single statement that takes a packet from pending to credited: of racing requests only one
// sees its row change.
std::optional<std::optional<std::int64_t>> credit_pending(sqlite3* connection, std::int64_t player,
                                                          std::int64_t now_ms) {
  // The result has two layers: the outer one is absent when the storage failed, the inner one when
  // the player has no pending packet.
  const Statement update = prepare(connection,
                                   "UPDATE rp_packets SET state = 'credited', credited_ms = ?2"
                                   " WHERE player = ?1 AND state = 'pending' RETURNING amount_fen");
  if (!update) return std::nullopt;
  sqlite3_bind_int64(update.get(), 1, player);
  sqlite3_bind_int64(update.get(), 2, now_ms);
  const int step = sqlite3_step(update.get());
  // Finishing without a row means the WHERE matched nothing, which is an ordinary answer and not
  // an error.
  if (step == SQLITE_DONE) return std::optional<std::int64_t>{};
  if (step != SQLITE_ROW) return std::nullopt;
  const std::int64_t amount = sqlite3_column_int64(update.get(), 0);
  // RETURNING gives one row per changed packet, and only the first amount is read. A second row
  // would mean that two packets were marked credited while one is paid out, so anything but the
  // end of the statement counts as a failure.
  if (sqlite3_step(update.get()) != SQLITE_DONE) return std::nullopt;
  return std::optional<std::int64_t>{amount};
}

// Adds `delta` (negative for a debit) when the balance stays at zero or above and is at least
// `least_before` now, in one conditional statement; the new balance, absent when it does not.
std::optional<std::optional<std::int64_t>> change_balance(sqlite3* connection, std::int64_t player,
                                                          std::int64_t delta, std::int64_t least_before) {
  // The WHERE and the right side of SET see the old balance, RETURNING the new one. With a balance
  // of 500 and a delta of -300, a `least_before` of 400 gives 200, while 600 refuses the change; a
  // delta of -600 is refused as well, since it would end at -100.
  const Statement update = prepare(connection,
                                   "UPDATE rp_players SET balance_fen = balance_fen + ?2"
                                   " WHERE id = ?1 AND balance_fen + ?2 >= 0 AND balance_fen >= ?3"
                                   " RETURNING balance_fen");
  if (!update) return std::nullopt;
  sqlite3_bind_int64(update.get(), 1, player);
  sqlite3_bind_int64(update.get(), 2, delta);
  sqlite3_bind_int64(update.get(), 3, least_before);
  const int step = sqlite3_step(update.get());
  // No row means a condition was not met or the id is unknown; the balance is then untouched and
  // the inner value absent.
  if (step == SQLITE_DONE) return std::optional<std::int64_t>{};
  if (step != SQLITE_ROW) return std::nullopt;
  const std::int64_t balance = sqlite3_column_int64(update.get(), 0);
  if (sqlite3_step(update.get()) != SQLITE_DONE) return std::nullopt;
  return std::optional<std::int64_t>{balance};
}

// Only records the request; the debit is change_balance's work and has to come first, in the same
// transaction. The amount is stored as requested, while the balance is changed by its negative.
bool add_withdrawal(sqlite3* connection, std::int64_t player, const WithdrawalRequest& request,
                    std::int64_t now_ms) {
  const Statement insert = prepare(connection,
                                   "INSERT INTO rp_withdrawals (order_id, player, amount_fen, account, phone,"
                                   " real_name, created_ms) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
  if (!insert) return false;
  bind_text(insert.get(), 1, request.order_id);
  sqlite3_bind_int64(insert.get(), 2, player);
  sqlite3_bind_int64(insert.get(), 3, request.amount_fen);
  bind_text(insert.get(), 4, request.account);
  bind_text(insert.get(), 5, request.phone);
  bind_text(insert.get(), 6, request.real_name);
  sqlite3_bind_int64(insert.get(), 7, now_ms);
  return sqlite3_step(insert.get()) == SQLITE_DONE;
}

// The column order is a contract with read_withdrawal, which reads by position, so the two must
// change together. The text stops after the table name so that each query can add its own WHERE
// and ORDER BY.
constexpr const char* kWithdrawalColumns =
    "SELECT order_id, player, amount_fen, account, phone, real_name, created_ms FROM rp_withdrawals";

// Expects a statement that stands on a row; it neither steps nor finalizes it. A NULL text column
// comes out as an empty string.
StoredWithdrawal read_withdrawal(sqlite3_stmt* select) {
  return StoredWithdrawal{column_text(select, 0),          sqlite3_column_int64(select, 1),
                          sqlite3_column_int64(select, 2), column_text(select, 3),
                          column_text(select, 4),          column_text(select, 5),
                          sqlite3_column_int64(select, 6)};
}

}  // namespace

// Null `facts` means a plain lookup that leaves the stored facts as they are. An unknown caller is
// added either way, so the result is absent only when the storage failed.
std::optional<RedPacketPlayer> SqliteStorage::red_packet_player(const RedPacketCaller& caller,
                                                                const DeviceFacts* facts) {
  std::optional<RedPacketPlayer> player;
  const bool kept = database_->transaction([&](sqlite3* connection) {
    player = find_or_add_player(connection, caller);
    if (!player || (facts && !keep_facts(connection, player->id, *facts)))
      return failed(connection, "cannot find or keep a red-packet player");
    return true;
  });
  // The player found inside is dropped when the transaction was not kept, because a freshly drawn
  // id may then not exist in the table.
  return kept ? player : std::nullopt;
}

// Tells whether the player has a packet to open, granting one if `decide` says so; absent when the
// storage failed.
std::optional<bool> SqliteStorage::look_for_packet(const RedPacketCaller& caller, std::int64_t day_start_ms,
                                                   const PacketDecision& decide) {
  bool has_packet = false;
  const bool kept = database_->transaction([&](sqlite3* connection) {
    const std::optional<RedPacketPlayer> player = find_or_add_player(connection, caller);
    if (!player) return failed(connection, "cannot find a red-packet player");
    has_packet = player->has_pending;
    // A waiting packet is the answer by itself: the history is not read and `decide` not asked, so
    // this call does not add a second pending packet to the first.
    if (has_packet) return true;
    const std::optional<PacketHistory> history = packet_history(connection, *player, day_start_ms);
    if (!history) return failed(connection, "cannot read a player's packets");
    // The decision runs inside the transaction, so the history it judges is still true when the
    // packet is inserted. It should therefore be quick and must not call back into this storage.
    const std::optional<std::int64_t> amount = decide(*history);
    // No amount means no packet this time. The work still succeeds, so a player added by this very
    // call stays.
    if (!amount) return true;
    if (!add_packet(connection, player->id, *amount, caller.now_ms))
      return failed(connection, "cannot grant a packet");
    has_packet = true;
    return true;
  });
  return kept ? std::optional<bool>(has_packet) : std::nullopt;
}

// Has three outcomes: outer value absent for a storage failure, inner value absent when nothing
// was pending, otherwise the packet's amount and the balance after it.
std::optional<std::optional<OpenedPacket>> SqliteStorage::open_packet(const RedPacketCaller& caller) {
  std::optional<OpenedPacket> opened;
  const bool kept = database_->transaction([&](sqlite3* connection) {
    const std::optional<RedPacketPlayer> player = find_or_add_player(connection, caller);
    if (!player) return failed(connection, "cannot find a red-packet player");
    const std::optional<std::optional<std::int64_t>> amount =
        credit_pending(connection, player->id, caller.now_ms);
    if (!amount) return failed(connection, "cannot open a packet");
    if (!*amount) return true;
    // The least balance of 0 adds no condition beyond the non-negative one. A player with 250 who
    // opens a packet of 88 gets OpenedPacket{88, 338}.
    const std::optional<std::optional<std::int64_t>> balance =
        change_balance(connection, player->id, **amount, 0);
    // A refused change is an error here, unlike in withdraw: the packet is already marked credited
    // in this transaction, and keeping that without the money would lose the amount.
    if (!balance || !*balance) return failed(connection, "cannot credit a packet");
    opened = OpenedPacket{**amount, **balance};
    return true;
  });
  return kept ? std::optional<std::optional<OpenedPacket>>(opened) : std::nullopt;
}

// A refusal for too low a balance is a normal outcome with `accepted` false; an absent result
// means that the storage failed.
std::optional<WithdrawalOutcome> SqliteStorage::withdraw(const RedPacketCaller& caller,
                                                         const WithdrawalRequest& request) {
  WithdrawalOutcome outcome;
  const bool kept = database_->transaction([&](sqlite3* connection) {
    const std::optional<RedPacketPlayer> player = find_or_add_player(connection, caller);
    if (!player) return failed(connection, "cannot find a red-packet player");
    // Both limits are checked by the debit itself. For an amount of 3000 and a least balance of
    // 5000, a player with 6000 is left with 3000, while one with 4000 is refused although the
    // amount is covered.
    const std::optional<std::optional<std::int64_t>> balance =
        change_balance(connection, player->id, -request.amount_fen, request.least_balance_fen);
    if (!balance) return failed(connection, "cannot debit a withdrawal");
    // After a refusal the balance read at the start of the transaction still holds, so it is the
    // one reported.
    outcome = WithdrawalOutcome{balance->has_value(), balance->value_or(player->balance_fen)};
    // The debit has already run, so failing to record the order must fail the whole work;
    // otherwise money would leave the balance with no withdrawal to show for it.
    if (outcome.accepted && !add_withdrawal(connection, player->id, request, caller.now_ms))
      return failed(connection, "cannot keep a withdrawal");
    return true;
  });
  return kept ? std::optional<WithdrawalOutcome>(outcome) : std::nullopt;
}

// The inner value is absent when the player has made no withdrawal. Even this lookup may write,
// since an unknown caller is added first.
std::optional<std::optional<StoredWithdrawal>> SqliteStorage::last_withdrawal(const RedPacketCaller& caller) {
  std::optional<StoredWithdrawal> last;
  const bool kept = database_->transaction([&](sqlite3* connection) {
    const std::optional<RedPacketPlayer> player = find_or_add_player(connection, caller);
    if (!player) return failed(connection, "cannot find a red-packet player");
    // The newest is chosen by id and not by created_ms, so two withdrawals in the same millisecond
    // still have a definite order.
    const Statement select = prepare(
        connection, fmt::format("{} WHERE player = ?1 ORDER BY id DESC LIMIT 1", kWithdrawalColumns).c_str());
    if (!select) return failed(connection, "cannot read a withdrawal");
    sqlite3_bind_int64(select.get(), 1, player->id);
    const int step = sqlite3_step(select.get());
    if (step == SQLITE_ROW) last = read_withdrawal(select.get());
    // SQLITE_DONE without a row is success with `last` left empty. For any other result failed()
    // logs the reason and supplies the false that ends the work.
    return step == SQLITE_ROW || step == SQLITE_DONE || failed(connection, "cannot read a withdrawal");
  });
  return kept ? std::optional<std::optional<StoredWithdrawal>>(last) : std::nullopt;
}

// Lists the withdrawals of all players in id order. It only reads, so it takes the connection
// without a transaction and adds no player. A query that does not prepare is logged and gives an
// empty list, which the caller cannot tell from having no withdrawals.
std::vector<StoredWithdrawal> SqliteStorage::withdrawals() {
  return database_->with_connection([](sqlite3* connection) {
    std::vector<StoredWithdrawal> all;
    const Statement select = prepare(connection, fmt::format("{} ORDER BY id", kWithdrawalColumns).c_str());
    if (!select) {
      failed(connection, "cannot read the withdrawals");
      return all;
    }
    while (sqlite3_step(select.get()) == SQLITE_ROW) all.push_back(read_withdrawal(select.get()));
    return all;
  });
}

}  // namespace server
