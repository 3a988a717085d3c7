#pragma once
// SQL straight on a server database, for tests that set up or check what a call kept.

#include <sqlite3.h>

#include <string>

#include "server/storage/sqlite_storage.h"

namespace server_test {

/// The number that `sql` (a SELECT COUNT) reads from `storage`'s database, or -1 if it reads none.
inline long count_rows(server::SqliteStorage& storage, const char* sql) {
  return storage.database().with_connection([sql](sqlite3* connection) {
    long counted = -1;
    sqlite3_exec(
        connection, sql,
        [](void* out, int, char** values, char**) {
          *static_cast<long*>(out) = std::stol(values[0]);
          return 0;
        },
        &counted, nullptr);
    return counted;
  });
}

/// Whether `sql` runs without an error on `storage`'s database.
inline bool runs(server::SqliteStorage& storage, const char* sql) {
  return storage.database().with_connection([sql](sqlite3* connection) {
    return sqlite3_exec(connection, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
  });
}

}  // namespace server_test
