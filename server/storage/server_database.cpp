/*
 * Keeps one SQLite connection behind mutex_ and gathers concurrent transactions into shared
 * commits. transaction() queues the caller's work under queue_mutex_; a caller that finds no
 * commit under way takes the whole queue and runs it through commit_together(), while the others
 * sleep on committed_. The queue lock is released before mutex_ is taken, so the two are not held
 * together. Functions ending in _locked, and migrate(), need mutex_ held by their caller.
 */
#include "server/storage/server_database.h"

#include <fmt/format.h>

#include <utility>

#include "engine/log/log.h"

namespace server {
namespace {

// Runs on every open: IF NOT EXISTS and OR IGNORE leave a stored version as it is, and the check
// on `id` keeps the table to one row.
constexpr std::string_view kCreateVersionTable =
    "CREATE TABLE IF NOT EXISTS schema_version ("
    " id INTEGER PRIMARY KEY CHECK (id = 1),"
    " version INTEGER NOT NULL);"
    "INSERT OR IGNORE INTO schema_version (id, version) VALUES (1, 0);";

// Returns -1 on failure, which stays distinct from 0, the version of a new database.
int read_version(sqlite3* connection) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(connection, "SELECT version FROM schema_version WHERE id = 1", -1, &raw, nullptr) !=
      SQLITE_OK) {
    return -1;
  }
  std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw, &sqlite3_finalize);
  if (sqlite3_step(statement.get()) != SQLITE_ROW) return -1;
  return sqlite3_column_int(statement.get(), 0);
}

}  // namespace

ServerDatabase::ServerDatabase(OpenKey, std::unique_ptr<sqlite3, Closer> connection,
                               std::filesystem::path file)
    : connection_(std::move(connection)), file_(std::move(file)) {}

std::unique_ptr<ServerDatabase> ServerDatabase::open(const std::filesystem::path& file,
                                                     std::span<const Migration> migrations) {
  sqlite3* raw = nullptr;
  // NOMUTEX turns off SQLite's own lock on the connection, so mutex_ is what keeps threads apart.
  const int result = sqlite3_open_v2(
      file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  // A failed open usually still yields a connection that must be closed, so it gets its owner
  // before the result is checked.
  std::unique_ptr<sqlite3, Closer> connection(raw);
  if (result != SQLITE_OK) {
    engine::Log::error(fmt::format("server database {}: cannot open: {}", file.string(),
                                   raw ? sqlite3_errmsg(raw) : sqlite3_errstr(result)));
    return nullptr;
  }
  // Waits up to two seconds for a lock that another connection holds on the file before giving up.
  sqlite3_busy_timeout(raw, 2000);
  auto database = std::make_unique<ServerDatabase>(OpenKey{}, std::move(connection), file);
  // Declared after `database`, so on failure the mutex is unlocked before the object that contains
  // it is destroyed.
  std::lock_guard lock(database->mutex_);
  // WAL with NORMAL: a committed write survives a killed process; only a power cut can take the last ones.
  // The commit that fills the WAL copies it back and syncs while every request waits: a WAL of
  // about 16 MB (4000 pages) makes that rarer than SQLite's 4 MB.
  if (!database->execute_locked("PRAGMA journal_mode=WAL") ||
      !database->execute_locked("PRAGMA synchronous=NORMAL") ||
      !database->execute_locked("PRAGMA wal_autocheckpoint=4000") ||
      !database->execute_locked(kCreateVersionTable) || !database->migrate(migrations)) {
    return nullptr;
  }
  return database;
}

int ServerDatabase::schema_version() {
  std::lock_guard lock(mutex_);
  return read_version(connection_.get());
}

bool ServerDatabase::execute(std::string_view sql) {
  std::lock_guard lock(mutex_);
  return execute_locked(sql);
}

bool ServerDatabase::migrate(std::span<const Migration> migrations) {
  const int stored = read_version(connection_.get());
  if (stored < 0) {
    engine::Log::error(fmt::format("server database {}: cannot read the schema version", file_.string()));
    return false;
  }
  for (const Migration& migration : migrations) {
    if (migration.version <= stored) continue;
    // The version number changes in the same transaction as the tables, so both are kept or
    // neither is. With 1 stored, step 1 is skipped and step 2 runs.
    const std::string step =
        fmt::format("BEGIN IMMEDIATE; {}; UPDATE schema_version SET version = {} WHERE id = 1; COMMIT;",
                    migration.sql, migration.version);
    if (!execute_locked(step)) {
      // sqlite3_exec stops at the failing statement, before COMMIT, which can leave the
      // transaction open.
      roll_back_locked();
      engine::Log::error(
          fmt::format("server database {}: schema version {} failed", file_.string(), migration.version));
      return false;
    }
  }
  return true;
}

// Lives on the stack of transaction(), and the queue holds its address; that call returns only
// once `done` is set.
struct ServerDatabase::Queued {
  const std::function<bool(sqlite3*)>& work;
  bool done = false;
  bool kept = false;
};

bool ServerDatabase::transaction(const std::function<bool(sqlite3*)>& work) {
  Queued mine{work};
  std::unique_lock queue(queue_mutex_);
  queued_.push_back(&mine);
  while (!mine.done) {
    if (committing_) {
      committed_.wait(queue);
      continue;
    }
    committing_ = true;
    // This batch includes the caller's own work, as `done` is still false and no commit is
    // running. If B and C arrive while A commits, one of them later takes both and the other just
    // returns.
    const std::vector<Queued*> batch = std::exchange(queued_, {});
    queue.unlock();
    commit_together(batch);
    queue.lock();
    for (Queued* queued : batch) queued->done = true;
    committing_ = false;
    committed_.notify_all();
  }
  return mine.kept;
}

// A batch of one, the usual case under light load, needs no savepoint: its transaction is its own.
void ServerDatabase::commit_together(const std::vector<Queued*>& batch) {
  std::lock_guard lock(mutex_);
  // If no transaction can begin, no work runs and each `kept` stays false.
  if (!step_locked(Step::Begin)) return;
  const bool alone = batch.size() == 1;
  for (Queued* queued : batch) {
    if (!alone && !step_locked(Step::Savepoint)) break;
    // mutex_ is held and not recursive, so a work must use the connection it is given and not call
    // execute() or transaction().
    queued->kept = queued->work(connection_.get());
    if (alone) break;
    if (!queued->kept) static_cast<void>(execute_locked("ROLLBACK TO work"));
    // ROLLBACK TO undoes the changes but leaves the savepoint in place, so RELEASE follows in both
    // cases.
    static_cast<void>(step_locked(Step::Release));
  }
  // A lone work that returned false goes on to the rollback. When COMMIT fails, works that
  // returned true are marked as not kept too.
  if ((!alone || batch.front()->kept) && step_locked(Step::Commit)) return;
  roll_back_locked();
  for (Queued* queued : batch) queued->kept = false;
}

bool ServerDatabase::step_locked(Step step) {
  // Indexed by Step, so the order must match the enum: Savepoint is 2 and picks "SAVEPOINT work".
  static constexpr const char* kSql[] = {"BEGIN IMMEDIATE", "COMMIT", "SAVEPOINT work", "RELEASE work"};
  const auto index = static_cast<std::size_t>(step);
  sqlite3_stmt*& statement = steps_[index];
  if (!statement && sqlite3_prepare_v2(connection_.get(), kSql[index], -1, &statement, nullptr) != SQLITE_OK)
    statement = nullptr;
  const bool done = statement && sqlite3_step(statement) == SQLITE_DONE;
  if (statement) sqlite3_reset(statement);
  if (!done)
    engine::Log::error(fmt::format("server database {}: {}: {}", file_.string(), kSql[index],
                                   sqlite3_errmsg(connection_.get())));
  return done;
}

ServerDatabase::~ServerDatabase() {
  // Runs before connection_ is destroyed, so the statements go before their connection. Finalizing
  // a null one does nothing.
  for (sqlite3_stmt* statement : steps_) sqlite3_finalize(statement);
}

void ServerDatabase::roll_back_locked() {
  // Autocommit is off only inside a transaction. SQLite ends one itself after some errors, such as
  // a full disk, and ROLLBACK would then fail.
  if (!sqlite3_get_autocommit(connection_.get())) static_cast<void>(execute_locked("ROLLBACK"));
}

bool ServerDatabase::execute_locked(std::string_view sql) {
  char* raw_error = nullptr;
  // sqlite3_exec needs a terminating null, which a string_view does not promise.
  const std::string text(sql);
  const int result = sqlite3_exec(connection_.get(), text.c_str(), nullptr, nullptr, &raw_error);
  std::unique_ptr<char, decltype(&sqlite3_free)> error(raw_error, &sqlite3_free);
  if (result == SQLITE_OK) return true;
  engine::Log::error(
      fmt::format("server database {}: {}", file_.string(), error ? error.get() : sqlite3_errstr(result)));
  return false;
}

}  // namespace server
