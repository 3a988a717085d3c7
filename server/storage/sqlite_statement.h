#pragma once
// Small helpers for the statements of SqliteStorage's files.

#include <fmt/format.h>
#include <sqlite3.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "engine/log/log.h"

namespace server::sqlite {

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

/// `sql` prepared on `connection`; null when it does not prepare.
[[nodiscard]] inline Statement prepare(sqlite3* connection, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(connection, sql, -1, &raw, nullptr) != SQLITE_OK) raw = nullptr;
  return Statement(raw, &sqlite3_finalize);
}

inline void bind_text(sqlite3_stmt* statement, int index, std::string_view text) {
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

[[nodiscard]] inline std::string column_text(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
              : std::string();
}

/// `sql` prepared with `values` bound to ?1, ?2, ... in order; null when it does not prepare.
[[nodiscard]] inline Statement prepare(sqlite3* connection, const char* sql,
                                       std::initializer_list<std::int64_t> values) {
  Statement statement = prepare(connection, sql);
  int index = 0;
  for (const std::int64_t value : values) {
    if (statement) sqlite3_bind_int64(statement.get(), ++index, value);
  }
  return statement;
}

/// Runs `sql`, which returns no rows, with `values` bound; the rows it changed, or -1 when it failed.
[[nodiscard]] inline int run(sqlite3* connection, const char* sql,
                             std::initializer_list<std::int64_t> values) {
  const Statement statement = prepare(connection, sql, values);
  if (!statement || sqlite3_step(statement.get()) != SQLITE_DONE) return -1;
  return sqlite3_changes(connection);
}

/// Logs why `what` failed; false, for a transaction's work to return.
inline bool failed(sqlite3* connection, std::string_view what) {
  engine::Log::error(fmt::format("storage: {}: {}", what, sqlite3_errmsg(connection)));
  return false;
}

}  // namespace server::sqlite
