// SqliteStorage's lucky-wheel calls: each one transaction that starts the caller's day and then
// reads, checks and writes, so that racing requests of one player take a chance, a sign-in or a
// claim once.

#include <limits>
#include <utility>

#include "server/storage/sqlite_statement.h"
#include "server/storage/sqlite_storage.h"

namespace server {
namespace {

using sqlite::bind_text;
using sqlite::column_text;
using sqlite::failed;
using sqlite::prepare;
using sqlite::run;
using sqlite::Statement;

// Counts stop at the game's 32-bit fields rather than wrapping in its reader.
constexpr std::int64_t kMostCount = std::numeric_limits<std::int32_t>::max();

// False when the id is no red-packet player's.
std::optional<bool> start_day(sqlite3* connection, const WheelCaller& caller) {
  const Statement known =
      prepare(connection, "SELECT EXISTS (SELECT 1 FROM rp_players WHERE id = ?1)", {caller.player});
  if (!known || sqlite3_step(known.get()) != SQLITE_ROW) return std::nullopt;
  // An unknown id stops here, before any wheel row is written for it.
  if (sqlite3_column_int(known.get(), 0) == 0) return false;
  // The first call of a player inserts the row; a later day replaces both draw counts, so unused
  // draws do not carry over, while fragments stay. With 3 free draws per day, a row of day 10 with
  // 0 left becomes 3 on day 11. Another call on day 11 fails the WHERE and changes nothing, so
  // spent draws stay spent.
  const int player =
      run(connection,
          "INSERT INTO wheel_players (player, day, free_draws, paid_draws) VALUES (?1, ?2, ?3, ?4)"
          " ON CONFLICT (player) DO UPDATE SET day = excluded.day, free_draws = excluded.free_draws,"
          " paid_draws = excluded.paid_draws WHERE wheel_players.day < excluded.day",
          {caller.player, caller.day, caller.free_draws_per_day, caller.paid_draws_per_day});
  // Tasks of earlier days start over, including finished ones whose reward was not claimed. The
  // sign-ins are left alone, as their count runs across days.
  const int tasks =
      run(connection, "UPDATE wheel_tasks SET day = ?2, finish = 0, state = 0 WHERE player = ?1 AND day < ?2",
          {caller.player, caller.day});
  // Zero changed rows is the usual case after the day's first call; only -1 marks a failure.
  if (player < 0 || tasks < 0) return std::nullopt;
  return true;
}

// A missing row is treated like an error, because start_day has made sure of one by the time this
// is called.
std::optional<WheelCounts> read_counts(sqlite3* connection, std::int64_t player) {
  const Statement select = prepare(
      connection, "SELECT free_draws, paid_draws, fragments FROM wheel_players WHERE player = ?1", {player});
  if (!select || sqlite3_step(select.get()) != SQLITE_ROW) return std::nullopt;
  return WheelCounts{sqlite3_column_int(select.get(), 0), sqlite3_column_int(select.get(), 1),
                     sqlite3_column_int(select.get(), 2)};
}

// `count` covers all the days the player signed in, whether or not they follow each other.
struct Signs {
  std::int64_t count = 0;
  bool today = false;
};

// The comparison is 1 for today's row and 0 for others, so its MAX tells whether today is among
// them; COALESCE covers a player with no rows, where MAX is NULL. Sign-ins on days 5 and 7, asked
// about on day 7, give a count of 2 and `today` true.
std::optional<Signs> read_signs(sqlite3* connection, const WheelCaller& caller) {
  const Statement select =
      prepare(connection, "SELECT COUNT(*), COALESCE(MAX(day = ?2), 0) FROM wheel_signs WHERE player = ?1",
              {caller.player, caller.day});
  if (!select || sqlite3_step(select.get()) != SQLITE_ROW) return std::nullopt;
  return Signs{sqlite3_column_int64(select.get(), 0), sqlite3_column_int(select.get(), 1) != 0};
}

// Reads by position, so a query using it must select task, finish and state in that order. The
// cast needs the values of TaskState to match the 0, 1 and 2 that the statements here write.
WheelTaskProgress read_task_row(sqlite3_stmt* select) {
  return WheelTaskProgress{sqlite3_column_int(select, 0), sqlite3_column_int(select, 1),
                           static_cast<TaskState>(sqlite3_column_int(select, 2))};
}

std::optional<std::vector<WheelTaskProgress>> read_tasks(sqlite3* connection, std::int64_t player) {
  const Statement select = prepare(
      connection, "SELECT task, finish, state FROM wheel_tasks WHERE player = ?1 ORDER BY task", {player});
  if (!select) return std::nullopt;
  std::vector<WheelTaskProgress> tasks;
  int step = SQLITE_ROW;
  while ((step = sqlite3_step(select.get())) == SQLITE_ROW) tasks.push_back(read_task_row(select.get()));
  // The loop ends on an error as well as on the last row. Checking for SQLITE_DONE keeps a partial
  // list from passing as complete; an empty list is a valid answer.
  if (step != SQLITE_DONE) return std::nullopt;
  return tasks;
}

// All three reads run on the caller's transaction and so describe the same moment; if one fails,
// there is no state at all.
std::optional<WheelState> read_state(sqlite3* connection, const WheelCaller& caller) {
  const std::optional<WheelCounts> counts = read_counts(connection, caller.player);
  const std::optional<Signs> signs = read_signs(connection, caller);
  std::optional<std::vector<WheelTaskProgress>> tasks = read_tasks(connection, caller.player);
  if (!counts || !signs || !tasks) return std::nullopt;
  return WheelState{*counts, signs->count, signs->today, std::move(*tasks)};
}

// Runs `work(connection)` after starting the caller's day, in one transaction; `work` returns its
// result, nullopt when the storage failed.
template <class Result, class Work>
std::optional<std::optional<Result>> wheel_call(ServerDatabase& database, const WheelCaller& caller,
                                                std::string_view what, Work&& work) {
  std::optional<Result> result;
  const bool kept = database.transaction([&](sqlite3* connection) {
    const std::optional<bool> known = start_day(connection, caller);
    if (!known) return failed(connection, what);
    // An unknown player is not a failure: the transaction succeeds and the inner result stays
    // absent.
    if (!*known) return true;
    result = work(connection);
    // An empty result makes the whole work fail, so `work` must express a refusal inside its
    // Result and keep nullopt for storage errors.
    return result.has_value() || failed(connection, what);
  });
  return kept ? std::optional<std::optional<Result>>(std::move(result)) : std::nullopt;
}

// The sum is capped, not refused: 2147483640 plus 20 is stored as 2147483647. Exactly one row must
// change, so a player without a wheel row counts as a failure.
bool add_fragments(sqlite3* connection, std::int64_t player, std::int64_t fragments) {
  return run(connection, "UPDATE wheel_players SET fragments = MIN(fragments + ?2, ?3) WHERE player = ?1",
             {player, fragments, kMostCount}) == 1;
}

// Only adds the row; wheel_exchange takes the fragments beforehand. The status is not set here and
// is left to the column's default, while wheel_exchange looks for 'pending' to find an open
// request.
bool keep_exchange(sqlite3* connection, const WheelCaller& caller, const ExchangeRequest& request) {
  const Statement insert =
      prepare(connection,
              "INSERT INTO wheel_exchanges (player, fragments, address, phone, name, created_ms)"
              " VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
  if (!insert) return false;
  sqlite3_bind_int64(insert.get(), 1, caller.player);
  sqlite3_bind_int64(insert.get(), 2, request.fragments);
  bind_text(insert.get(), 3, request.address);
  bind_text(insert.get(), 4, request.phone);
  bind_text(insert.get(), 5, request.name);
  sqlite3_bind_int64(insert.get(), 6, caller.now_ms);
  return sqlite3_step(insert.get()) == SQLITE_DONE;
}

}  // namespace

// Goes through wheel_call although it only reports, so that the first look of a new day already
// shows that day's draws.
std::optional<std::optional<WheelState>> SqliteStorage::wheel_state(const WheelCaller& caller) {
  return wheel_call<WheelState>(*database_, caller, "cannot read a wheel",
                                [&](sqlite3* connection) { return read_state(connection, caller); });
}

// One conditional statement takes the chance: of racing draws only one sees the last chance.
std::optional<std::optional<WheelDrawOutcome>> SqliteStorage::wheel_draw(const WheelCaller& caller,
                                                                         DrawKind kind,
                                                                         std::int32_t fragments) {
  // Both statements take the same three parameters, so one run() serves either kind. The chance
  // and the fragments change in one UPDATE, and neither can happen without the other.
  const char* take =
      kind == DrawKind::Free
          ? "UPDATE wheel_players SET free_draws = free_draws - 1, fragments = MIN(fragments + ?2, ?3)"
            " WHERE player = ?1 AND free_draws > 0"
          : "UPDATE wheel_players SET paid_draws = paid_draws - 1, fragments = MIN(fragments + ?2, ?3)"
            " WHERE player = ?1 AND paid_draws > 0";
  return wheel_call<WheelDrawOutcome>(
      *database_, caller, "cannot draw", [&](sqlite3* connection) -> std::optional<WheelDrawOutcome> {
        // Zero rows means no chance of this kind was left, which is a normal answer. With one free
        // draw, the first call gets 1 and leaves 0, and the next gets 0 and changes nothing.
        const int taken = run(connection, take, {caller.player, fragments, kMostCount});
        // Read after the update, so the reply holds the counts as this draw left them.
        const std::optional<WheelCounts> counts = read_counts(connection, caller.player);
        if (taken < 0 || !counts) return std::nullopt;
        return WheelDrawOutcome{taken == 1, *counts};
      });
}

std::optional<std::optional<WheelSignOutcome>> SqliteStorage::wheel_sign(
    const WheelCaller& caller, std::span<const std::int32_t> day_fragments) {
  return wheel_call<WheelSignOutcome>(
      *database_, caller, "cannot sign in", [&](sqlite3* connection) -> std::optional<WheelSignOutcome> {
        const std::optional<Signs> signs = read_signs(connection, caller);
        if (!signs) return std::nullopt;
        // A repeated sign-in on the same day skips the reward and just reports the current counts.
        if (!signs->today) {
          // The number of earlier sign-ins picks the reward, and the list starts over at its end:
          // with 7 entries, the eighth sign-in has a count of 7 and gets entry 0. A missed day
          // does not restart it. `day_fragments` must not be empty, as its size is the divisor.
          const std::int32_t fragments =
              day_fragments[static_cast<std::size_t>(signs->count) % day_fragments.size()];
          // The sign-in and its fragments belong together: if either fails, the empty result fails
          // the transaction.
          if (run(connection, "INSERT INTO wheel_signs (player, day, fragments) VALUES (?1, ?2, ?3)",
                  {caller.player, caller.day, fragments}) != 1 ||
              !add_fragments(connection, caller.player, fragments))
            return std::nullopt;
        }
        const std::optional<WheelCounts> counts = read_counts(connection, caller.player);
        if (!counts) return std::nullopt;
        // `signs` was read before the insert, so today's sign-in has to be added by hand. A count
        // of 4 gives {true, 5} on the first call of the day and {false, 5} on a repeat.
        return WheelSignOutcome{!signs->today, signs->count + (signs->today ? 0 : 1), *counts};
      });
}

std::optional<std::optional<WheelTaskProgress>> SqliteStorage::wheel_task_progress(const WheelCaller& caller,
                                                                                   std::int32_t task_id,
                                                                                   std::int32_t delta,
                                                                                   std::int32_t goal) {
  return wheel_call<WheelTaskProgress>(
      *database_, caller, "cannot report a task",
      [&](sqlite3* connection) -> std::optional<WheelTaskProgress> {
        // Makes sure that the task has a row for the update below; zero rows only means it was
        // there already.
        const int added =
            run(connection, "INSERT OR IGNORE INTO wheel_tasks (player, task, day) VALUES (?1, ?2, ?3)",
                {caller.player, task_id, caller.day});
        // Both SET expressions see the old `finish`: at 2 with a delta of 2 and a goal of 3,
        // finish becomes 3 and state 1. A finished or claimed task, or a delta of zero or less,
        // matches no row, so progress cannot go back and a claimed task cannot reopen that day.
        const int moved = run(connection,
                              "UPDATE wheel_tasks SET finish = MIN(finish + ?3, ?4),"
                              " state = CASE WHEN finish + ?3 >= ?4 THEN 1 ELSE 0 END"
                              " WHERE player = ?1 AND task = ?2 AND state = 0 AND ?3 > 0",
                              {caller.player, task_id, delta, goal});
        // The row is read back whether or not it moved, so a report that changed nothing still
        // gets the true progress.
        const Statement select =
            prepare(connection, "SELECT task, finish, state FROM wheel_tasks WHERE player = ?1 AND task = ?2",
                    {caller.player, task_id});
        if (added < 0 || moved < 0 || !select || sqlite3_step(select.get()) != SQLITE_ROW)
          return std::nullopt;
        return read_task_row(select.get());
      });
}

// The claim is one conditional statement: of racing claims only one moves the task.
std::optional<std::optional<WheelClaimOutcome>> SqliteStorage::wheel_claim(const WheelCaller& caller,
                                                                           std::int32_t task_id,
                                                                           std::int32_t free_draws) {
  return wheel_call<WheelClaimOutcome>(
      *database_, caller, "cannot claim a task",
      [&](sqlite3* connection) -> std::optional<WheelClaimOutcome> {
        // Only a finished task, state 1, moves to claimed, state 2. An unfinished, unknown or
        // already claimed task changes no row and gives no draws.
        const int claimed =
            run(connection, "UPDATE wheel_tasks SET state = 2 WHERE player = ?1 AND task = ?2 AND state = 1",
                {caller.player, task_id});
        // The draws are added only when this call moved the task. If adding them fails, the claim
        // must fail too, or the task would be claimed without its reward. The added draws last for
        // the day, since start_day overwrites the count on the next one.
        if (claimed < 0 ||
            (claimed == 1 &&
             run(connection,
                 "UPDATE wheel_players SET free_draws = MIN(free_draws + ?2, ?3) WHERE player = ?1",
                 {caller.player, free_draws, kMostCount}) != 1))
          return std::nullopt;
        const std::optional<WheelCounts> counts = read_counts(connection, caller.player);
        if (!counts) return std::nullopt;
        return WheelClaimOutcome{claimed == 1, *counts};
      });
}

std::optional<std::optional<ExchangeOutcome>> SqliteStorage::wheel_exchange(const WheelCaller& caller,
                                                                            const ExchangeRequest& request) {
  return wheel_call<ExchangeOutcome>(
      *database_, caller, "cannot keep an exchange",
      [&](sqlite3* connection) -> std::optional<ExchangeOutcome> {
        // One open request per player: this check comes before the payment, so a second request
        // costs nothing. A player who also lacks the fragments is told AlreadyAsked.
        const Statement open =
            prepare(connection,
                    "SELECT EXISTS (SELECT 1 FROM wheel_exchanges WHERE player = ?1 AND status = 'pending')",
                    {caller.player});
        if (!open || sqlite3_step(open.get()) != SQLITE_ROW) return std::nullopt;
        if (sqlite3_column_int(open.get(), 0) != 0) return ExchangeOutcome::AlreadyAsked;
        // The comparison in the UPDATE keeps fragments from going below zero: 100 pays for a
        // request of 100 and leaves 0, while 99 changes no row.
        const int paid =
            run(connection,
                "UPDATE wheel_players SET fragments = fragments - ?2 WHERE player = ?1 AND fragments >= ?2",
                {caller.player, request.fragments});
        if (paid < 0) return std::nullopt;
        if (paid == 0) return ExchangeOutcome::TooFewFragments;
        // The fragments are already taken here, so a failed insert must fail the transaction and
        // not be reported as a refusal.
        if (!keep_exchange(connection, caller, request)) return std::nullopt;
        return ExchangeOutcome::Accepted;
      });
}

// Lists the requests of all players, whatever their status, in id order, without starting anyone's
// day. A query that does not prepare is logged and gives an empty list.
std::vector<StoredExchange> SqliteStorage::wheel_exchanges() {
  return database_->with_connection([](sqlite3* connection) {
    std::vector<StoredExchange> all;
    const Statement select = prepare(
        connection,
        "SELECT player, fragments, address, phone, name, created_ms FROM wheel_exchanges ORDER BY id");
    if (!select) {
      failed(connection, "cannot read the exchanges");
      return all;
    }
    while (sqlite3_step(select.get()) == SQLITE_ROW) {
      all.push_back(StoredExchange{sqlite3_column_int64(select.get(), 0), sqlite3_column_int(select.get(), 1),
                                   column_text(select.get(), 2), column_text(select.get(), 3),
                                   column_text(select.get(), 4), sqlite3_column_int64(select.get(), 5)});
    }
    return all;
  });
}

}  // namespace server
