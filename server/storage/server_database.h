#pragma once
// The SQLite file behind SqliteStorage: one connection in WAL mode shared by the request threads,
// its transactions, and the schema versions (migrations) that the storage adds its tables with.

#include <sqlite3.h>

#include <array>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

/// One step of the schema: `sql` brings the database from version - 1 to `version`.
struct Migration {
  int version = 0;
  std::string_view sql;
};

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

  /// Runs `work(sqlite3*)` as one transaction holding the lock, so that what it reads is still true
  /// when it writes: kept when `work` returns true, else undone. Works that arrive while a commit
  /// is under way are committed together by the next one (each in a savepoint of its own), so a
  /// burst of requests costs a few commits; each caller returns once its work is committed. False
  /// (with a logged error when SQLite failed) when nothing of `work` was committed.
  [[nodiscard]] bool transaction(const std::function<bool(sqlite3*)>& work);

  /// Runs statements that return no rows; false with a logged error.
  [[nodiscard]] bool execute(std::string_view sql);

  /// Only open() makes one.
  ServerDatabase(OpenKey, std::unique_ptr<sqlite3, Closer> connection, std::filesystem::path file);
  ~ServerDatabase();
  ServerDatabase(const ServerDatabase&) = delete;
  ServerDatabase& operator=(const ServerDatabase&) = delete;

 private:
  [[nodiscard]] bool migrate(std::span<const Migration> migrations);
  [[nodiscard]] bool execute_locked(std::string_view sql);
  void roll_back_locked();
  struct Queued;
  void commit_together(const std::vector<Queued*>& batch);
  enum class Step { Begin, Commit, Savepoint, Release };
  /// Runs one of the statements every transaction uses, prepared once.
  [[nodiscard]] bool step_locked(Step step);

  std::mutex mutex_;
  std::mutex queue_mutex_;
  std::condition_variable committed_;
  std::vector<Queued*> queued_;
  bool committing_ = false;
  std::array<sqlite3_stmt*, 4> steps_{};
  std::unique_ptr<sqlite3, Closer> connection_;
  std::filesystem::path file_;
};

}  // namespace server
