#include "engine/prefs/prefs_database.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <string_view>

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

// Reading can succeed where writing fails, and SQLite opens a file it may not write read-only
// without a word; the store must know at once, not at the player's next write.
void check_writable(sqlite3* connection) {
  if (sqlite3_db_readonly(connection, "main") == 1) {
    throw PrefsOpenError("the file can only be read", SQLITE_READONLY);
  }
  // A write lock needs working -wal and -shm files, which a read may do without.
  execute(connection, "BEGIN IMMEDIATE; COMMIT");
}

Connection connect(const std::string& path, int flags) {
  sqlite3* raw = nullptr;
  const int result = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
  Connection connection(raw);
  if (result != SQLITE_OK) throw PrefsOpenError(describe_failure(raw, result), result);
  return connection;
}

void copy_database(sqlite3* from, sqlite3* to) {
  sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
  if (backup == nullptr) throw PrefsOpenError(describe_failure(to, sqlite3_errcode(to)), sqlite3_errcode(to));
  sqlite3_backup_step(backup, -1);
  // finish() gives the failure of step(), and leaves its message on `to`.
  const int result = sqlite3_backup_finish(backup);
  if (result != SQLITE_OK) throw PrefsOpenError(describe_failure(to, result), result);
}

std::string uri_escaped(const std::string& path) {
  std::string escaped;
  for (const char c : path) {
    const bool plain = std::isalnum(static_cast<unsigned char>(c)) ||
                       std::string_view("/-._~").find(c) != std::string_view::npos;
    escaped += plain ? std::string(1, c) : fmt::format("%{:02X}", static_cast<unsigned char>(c));
  }
  return escaped;
}

// A plain read needs the -shm file; an immutable one does without, but misses what is still only
// in the -wal file, so it comes second.
void copy_file_database(const std::string& path, sqlite3* to) {
  try {
    copy_database(connect(path, SQLITE_OPEN_READONLY).get(), to);
  } catch (const PrefsOpenError&) {
    const std::string immutable = "file:" + uri_escaped(path) + "?immutable=1";
    copy_database(connect(immutable, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI).get(), to);
  }
}

void prepare_statements(PrefsDatabase& database) {
  sqlite3* connection = database.connection.get();
  // No declared type on value: each value keeps the storage class it was written with.
  execute(connection,
          "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID");
  database.select_value = prepare(connection, "SELECT value FROM prefs WHERE key = ?1");
  database.upsert_value = prepare(connection,
                                  "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO "
                                  "UPDATE SET value = excluded.value");
  database.delete_value = prepare(connection, "DELETE FROM prefs WHERE key = ?1");
  database.delete_every_value = prepare(connection, "DELETE FROM prefs");
  database.select_every_value = prepare(connection, "SELECT key, value FROM prefs ORDER BY key");
}

constexpr int kReadWrite = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;

}  // namespace

std::unique_ptr<PrefsDatabase> open_prefs_database(const std::string& path) {
  auto database = std::make_unique<PrefsDatabase>();
  database->connection = connect(path, kReadWrite);
  sqlite3* connection = database->connection.get();
  sqlite3_busy_timeout(connection, 2000);
  // WAL with NORMAL: a commit is in the log file before the call returns, so a killed process
  // loses nothing; only a power cut can take the last commits.
  execute(connection, "PRAGMA journal_mode=WAL");
  execute(connection, "PRAGMA synchronous=NORMAL");
  check_integrity(connection);
  check_writable(connection);
  prepare_statements(*database);
  database->persistent = path != ":memory:";
  return database;
}

std::unique_ptr<PrefsDatabase> read_prefs_into_memory(const std::string& path) {
  auto database = std::make_unique<PrefsDatabase>();
  database->connection = connect(":memory:", kReadWrite);
  copy_file_database(path, database->connection.get());
  check_integrity(database->connection.get());
  prepare_statements(*database);
  return database;
}

bool PrefsOpenError::file_is_damaged() const noexcept {
  const int primary = code_ & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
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
