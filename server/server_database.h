#pragma once
// The server's SQLite database: one connection in WAL mode shared by the request threads, and the
// schema versions that endpoint groups add their tables with.

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace server {

/// One step of the schema: `sql` brings the database from version - 1 to `version`.
struct Migration {
  int version = 0;
  std::string_view sql;
};

/// The schema of zubrolo-server, oldest step first.
[[nodiscard]] std::span<const Migration> server_migrations();

class ServerDatabase {
  struct Closer {
    void operator()(sqlite3* connection) const noexcept { sqlite3_close_v2(connection); }
  };
  struct OpenKey {};

 public:
  /// Opens (creates) `file` and applies the migrations above the stored version, each in a
  /// transaction of its own, in order. Null with a logged error when the file cannot be used or a
  /// migration fails (the versions applied before it stay).
  [[nodiscard]] static std::unique_ptr<ServerDatabase> open(const std::filesystem::path& file,
                                                            std::span<const Migration> migrations = {});

  /// The schema version stored in the file; 0 for a new database.
  [[nodiscard]] int schema_version();

  /// Runs `work(sqlite3*)` holding the connection's lock, so that a transaction on one request
  /// thread never takes in another thread's statements.
  template <class Work>
  decltype(auto) with_connection(Work&& work) {
    std::lock_guard lock(mutex_);
    return std::forward<Work>(work)(connection_.get());
  }

  /// Runs statements that return no rows; false with a logged error.
  [[nodiscard]] bool execute(std::string_view sql);

  /// Only open() makes one.
  ServerDatabase(OpenKey, std::unique_ptr<sqlite3, Closer> connection, std::filesystem::path file);

 private:
  [[nodiscard]] bool migrate(std::span<const Migration> migrations);
  [[nodiscard]] bool execute_locked(std::string_view sql);

  std::mutex mutex_;
  std::unique_ptr<sqlite3, Closer> connection_;
  std::filesystem::path file_;
};

}  // namespace server
