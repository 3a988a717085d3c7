/*
 * Opens the server's SQLite file with its ordered schema steps, and stores and reads back the
 * game's reports. Opening hands the migrations to ServerDatabase and wraps the database it
 * returns, which all later calls share. Reports are written inside a transaction and read through
 * a plain connection call. The insert statement lives in the object from one call to the next,
 * while the select is prepared anew for each read.
 */
#include "server/storage/sqlite_storage.h"

#include <fmt/format.h>

#include <utility>

#include "engine/log/log.h"
#include "server/storage/red_packet_schema.h"
#include "server/storage/sqlite_statement.h"
#include "server/storage/wheel_schema.h"

namespace server {
namespace {

// Version 1: the event and error reports of the game, as their text arrived. Version 2: red packets.
// Version 3: the lucky wheel.
constexpr Migration kMigrations[] = {
    {1,
     "CREATE TABLE reports ("
     " id INTEGER PRIMARY KEY AUTOINCREMENT,"
     " kind TEXT NOT NULL CHECK (kind IN ('event', 'error')),"
     " text TEXT NOT NULL,"
     " received_ms INTEGER NOT NULL);"
     "CREATE INDEX reports_by_kind ON reports (kind, id)"},
    {2, kRedPacketSchema},
    {3, kWheelSchema},
};

using sqlite::bind_text;
using sqlite::column_text;
using sqlite::prepare;

}  // namespace

std::span<const Migration> server_migrations() { return kMigrations; }

std::unique_ptr<SqliteStorage> SqliteStorage::open(const std::filesystem::path& file) {
  std::unique_ptr<ServerDatabase> database = ServerDatabase::open(file, server_migrations());
  if (!database) return nullptr;
  return std::make_unique<SqliteStorage>(std::move(database));
}

// `insert_report_` is declared after `database_`, so it is destroyed first and its statement is
// finalized before the database goes.
SqliteStorage::SqliteStorage(std::unique_ptr<ServerDatabase> database) : database_(std::move(database)) {}

bool SqliteStorage::add_report(std::string_view kind, std::string_view text, std::int64_t received_ms) {
  return database_->transaction([&](sqlite3* connection) {
    // A failed prepare leaves the member null, so the next report tries again.
    if (!insert_report_)
      insert_report_ =
          prepare(connection, "INSERT INTO reports (kind, text, received_ms) VALUES (?1, ?2, ?3)");
    sqlite3_stmt* insert = insert_report_.get();
    if (insert) {
      // The previous report left the statement stepped, and SQLite takes no new bindings until it
      // is reset.
      sqlite3_reset(insert);
      bind_text(insert, 1, kind);
      bind_text(insert, 2, text);
      sqlite3_bind_int64(insert, 3, received_ms);
      if (sqlite3_step(insert) == SQLITE_DONE) return true;
    }
    engine::Log::error(fmt::format("storage: cannot keep a report: {}", sqlite3_errmsg(connection)));
    return false;
  });
}

std::vector<StoredReport> SqliteStorage::reports(std::string_view kind) {
  return database_->with_connection([kind](sqlite3* connection) {
    std::vector<StoredReport> reports;
    const sqlite::Statement select =
        prepare(connection, "SELECT id, kind, text, received_ms FROM reports WHERE kind = ?1 ORDER BY id");
    // A failed prepare is logged and gives an empty list, the same as having no reports of this
    // kind.
    if (!select) {
      engine::Log::error(fmt::format("storage: cannot read the reports: {}", sqlite3_errmsg(connection)));
      return reports;
    }
    bind_text(select.get(), 1, kind);
    while (sqlite3_step(select.get()) == SQLITE_ROW) {
      reports.push_back(StoredReport{sqlite3_column_int64(select.get(), 0), column_text(select.get(), 1),
                                     column_text(select.get(), 2), sqlite3_column_int64(select.get(), 3)});
    }
    return reports;
  });
}

}  // namespace server
