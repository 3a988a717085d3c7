#pragma once
// The SQLite side of the preference store: one checked connection in WAL mode with its kept
// statements, and the scoped use of a kept statement.

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

/// Why a database could not be opened (SQLite's own reason and result code).
class PrefsOpenError : public std::runtime_error {
 public:
  PrefsOpenError(const std::string& reason, int code) : std::runtime_error(reason), code_(code) {}

  /// True only when SQLite found the file to be no database or a damaged one. Any other failure
  /// (busy, full disk, I/O, no permission, read-only) may well leave a sound file: keep it.
  [[nodiscard]] bool file_is_damaged() const noexcept;

 private:
  int code_;
};

struct SqliteCloser {
  void operator()(sqlite3* connection) const noexcept { sqlite3_close_v2(connection); }
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const noexcept { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

/// An open preference database. Statements are declared after the connection so they are
/// finalized before it closes.
struct PrefsDatabase {
  std::unique_ptr<sqlite3, SqliteCloser> connection;
  Statement select_value;
  Statement upsert_value;
  Statement delete_value;
  Statement delete_every_value;
  Statement select_every_value;
  bool persistent = false;

  /// The message of the connection's last failure.
  [[nodiscard]] std::string error_message() const { return sqlite3_errmsg(connection.get()); }
};

/// Opens `path` (":memory:" for a store in memory), WAL mode with synchronous=NORMAL, checks the
/// file's integrity and that it can be written, and prepares the statements. Throws PrefsOpenError.
[[nodiscard]] std::unique_ptr<PrefsDatabase> open_prefs_database(const std::string& path);

/// A store in memory holding a copy of the file at `path`, which is only read (for a file that
/// cannot be written). Throws PrefsOpenError.
[[nodiscard]] std::unique_ptr<PrefsDatabase> read_prefs_into_memory(const std::string& path);

/// One use of a kept statement: parameters bound for this use only; reset when the scope ends.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* statement) noexcept : statement_(statement) {}
  ~StatementUse();
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

  void bind(int index, std::string_view text);
  void bind(int index, int32_t value);
  void bind(int index, float value);
  /// SQLITE_ROW, SQLITE_DONE, or the code of the first failed bind or step.
  [[nodiscard]] int step();

 private:
  void keep_first_failure(int result) noexcept;

  sqlite3_stmt* statement_;
  int failure_ = SQLITE_OK;
};

}  // namespace engine
