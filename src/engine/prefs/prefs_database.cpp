#include "engine/prefs/prefs_database.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {
namespace {

using Connection = std::unique_ptr<sqlite3, SqliteCloser>;

std::string describe_failure(sqlite3* connection, int result) {
  const char* reason = connection ? sqlite3_errmsg(connection) : sqlite3_errstr(result);
  return fmt::format("{} (SQLite code {})", reason, result);
}

void execute(sqlite3* connection, const char* sql) {
  const int result = sqlite3_exec(connection, sql, nullptr, nullptr, nullptr);
  if (result != SQLITE_OK) throw PrefsOpenError(describe_failure(connection, result), result);
}

Statement prepare(sqlite3* connection, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  const int result = sqlite3_prepare_v3(connection, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  Statement statement(raw);
  if (result != SQLITE_OK) throw PrefsOpenError(describe_failure(connection, result), result);
  return statement;
}

// A damaged page may only show when it is read, so the whole (small) file is checked up front.
void check_integrity(sqlite3* connection) {
  Statement check = prepare(connection, "PRAGMA quick_check");
  const int result = sqlite3_step(check.get());
  if (result != SQLITE_ROW) throw PrefsOpenError(describe_failure(connection, result), result);
  const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
  std::string text = verdict ? verdict : "";
  if (text == "ok") return;
  std::replace(text.begin(), text.end(), '\n', ' ');
  throw PrefsOpenError("integrity check failed: " + text, SQLITE_CORRUPT);
}

Connection connect(const std::string& path) {
  sqlite3* raw = nullptr;
  const int result = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Connection connection(raw);
  if (result != SQLITE_OK) throw PrefsOpenError(describe_failure(raw, result), result);
  return connection;
}

}  // namespace

std::unique_ptr<PrefsDatabase> open_prefs_database(const std::string& path) {
  auto database = std::make_unique<PrefsDatabase>();
  database->connection = connect(path);
  sqlite3* connection = database->connection.get();
  sqlite3_busy_timeout(connection, 2000);
  // WAL with NORMAL: a commit is in the log file before the call returns, so a killed process
  // loses nothing; only a power cut can take the last commits.
  execute(connection, "PRAGMA journal_mode=WAL");
  execute(connection, "PRAGMA synchronous=NORMAL");
  check_integrity(connection);
  // No declared type on value: each value keeps the storage class it was written with.
  execute(connection,
          "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID");
  database->select_value = prepare(connection, "SELECT value FROM prefs WHERE key = ?1");
  database->upsert_value = prepare(connection,
                                   "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO "
                                   "UPDATE SET value = excluded.value");
  database->delete_value = prepare(connection, "DELETE FROM prefs WHERE key = ?1");
  database->delete_every_value = prepare(connection, "DELETE FROM prefs");
  database->select_every_value = prepare(connection, "SELECT key, value FROM prefs ORDER BY key");
  database->persistent = path != ":memory:";
  return database;
}

bool PrefsOpenError::file_is_bad() const noexcept {
  switch (code_ & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_INTERRUPT:
      return false;
    default:
      return true;
  }
}

StatementUse::~StatementUse() {
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

void StatementUse::bind(int index, std::string_view text) {
  // A null pointer would bind SQL NULL, and an empty view may carry one.
  const char* data = text.empty() ? "" : text.data();
  keep_first_failure(sqlite3_bind_text64(statement_, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8));
}

void StatementUse::bind(int index, int32_t value) {
  keep_first_failure(sqlite3_bind_int(statement_, index, value));
}

void StatementUse::bind(int index, float value) {
  keep_first_failure(sqlite3_bind_double(statement_, index, static_cast<double>(value)));
}

int StatementUse::step() { return failure_ != SQLITE_OK ? failure_ : sqlite3_step(statement_); }

void StatementUse::keep_first_failure(int result) noexcept {
  if (failure_ == SQLITE_OK) failure_ = result;
}

}  // namespace engine
