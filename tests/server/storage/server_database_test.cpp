/*
 * Opens database files in a temporary folder and checks how ServerDatabase sets them up, migrates
 * them and runs transactions. open() takes the file and a list of numbered steps, runs those above
 * the stored schema version and returns nothing when the file or a step fails. Tests close and
 * reopen the same file to see what was really kept. Errors are expected in the log, so a
 * LogCapture has to exist before the call that fails.
 */
#include "server/storage/server_database.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

// Neither step can run twice: step 1 has no IF NOT EXISTS and step 2 would add a column that is
// already there. SQLite also requires the default value in step 2, because the new column is NOT
// NULL.
constexpr std::array kTwoSteps = {
    server::Migration{1, "CREATE TABLE wheel (player TEXT PRIMARY KEY, draws INTEGER NOT NULL)"},
    server::Migration{2, "ALTER TABLE wheel ADD COLUMN fragments INTEGER NOT NULL DEFAULT 0"},
};

// Joins the first column of each row without a separator, so it suits queries with one row and one
// column. A query that fails gives an empty text.
std::string query_text(server::ServerDatabase& database, const char* sql) {
  return database.with_connection([sql](sqlite3* connection) {
    std::string text;
    sqlite3_exec(
        connection, sql,
        [](void* out, int, char** values, char**) {
          *static_cast<std::string*>(out) += values[0] ? values[0] : "NULL";
          // Any other value would make sqlite3_exec stop with an error.
          return 0;
        },
        &text, nullptr);
    return text;
  });
}

class ServerDatabaseTest : public ::testing::Test {
 protected:
  test_support::TempDir dir_;
  std::filesystem::path file_ = dir_ / "zubrolo-server.db";
};

TEST_F(ServerDatabaseTest, ANewDatabaseIsInWalModeAtVersionZero) {
  const auto database = server::ServerDatabase::open(file_);
  ASSERT_TRUE(database);
  EXPECT_EQ(database->schema_version(), 0);
  EXPECT_EQ(query_text(*database, "PRAGMA journal_mode"), "wal");
  // This setting belongs to the connection and is not stored in the file, so it has to be read
  // through the database's own connection.
  EXPECT_EQ(query_text(*database, "PRAGMA synchronous"), "1") << "NORMAL";
  EXPECT_TRUE(std::filesystem::exists(file_));
}

TEST_F(ServerDatabaseTest, MigrationsRunOnceInOrderAndRecordsSurviveReopening) {
  {
    // The inner block closes the database before it is opened again with both steps.
    const auto database = server::ServerDatabase::open(file_, std::span(kTwoSteps).first(1));
    ASSERT_TRUE(database);
    EXPECT_EQ(database->schema_version(), 1);
    ASSERT_TRUE(database->execute("INSERT INTO wheel (player, draws) VALUES ('p1', 3)"));
  }
  // Reopening with the longer list runs only the new step; running step 1 again would fail.
  const auto database = server::ServerDatabase::open(file_, kTwoSteps);
  ASSERT_TRUE(database);
  EXPECT_EQ(database->schema_version(), 2);
  EXPECT_EQ(query_text(*database, "SELECT player || ':' || draws || ':' || fragments FROM wheel"), "p1:3:0");
}

TEST_F(ServerDatabaseTest, AFailingMigrationIsRolledBackAndRefused) {
  // In step 2 the first statement succeeds and the second fails, because "wheel" exists already.
  // That leaves half a step to undo.
  const std::array steps = {
      server::Migration{1, "CREATE TABLE wheel (player TEXT)"},
      server::Migration{2, "CREATE TABLE reports (id INTEGER); CREATE TABLE wheel (again TEXT)"},
  };
  const test_support::LogCapture log;
  EXPECT_FALSE(server::ServerDatabase::open(file_, steps));
  EXPECT_TRUE(log.has_error("schema version 2 failed"));
  // Step 1 would fail if it ran again, so a successful opening also shows that its version number
  // was stored.
  const auto database = server::ServerDatabase::open(file_, std::span(steps).first(1));
  ASSERT_TRUE(database);
  EXPECT_EQ(database->schema_version(), 1) << "the step before the failing one stays";
  EXPECT_EQ(query_text(*database, "SELECT count(*) FROM sqlite_master WHERE name = 'reports'"), "0")
      << "half of the failing step is rolled back";
}

// A read-check-write in one transaction: what a request read is still true when it writes, and a
// refused check leaves nothing behind.
TEST_F(ServerDatabaseTest, TransactionsCommitWholeOrNotAtAll) {
  const auto database = server::ServerDatabase::open(file_, std::span(kTwoSteps).first(1));
  ASSERT_TRUE(database);
  ASSERT_TRUE(database->execute("INSERT INTO wheel (player, draws) VALUES ('p1', 0)"));
  // Adds one first and decides afterwards: returning false rolls the update back. With `most` at
  // 120, a count of 119 becomes 120 and stays, while a count of 120 becomes 121 and is undone.
  const auto draw_if_below = [&database](int most) {
    return database->transaction([most](sqlite3* connection) {
      std::string draws;
      sqlite3_exec(
          connection, "SELECT draws FROM wheel WHERE player = 'p1'",
          [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) = values[0];
            return 0;
          },
          &draws, nullptr);
      sqlite3_exec(connection, "UPDATE wheel SET draws = draws + 1 WHERE player = 'p1'", nullptr, nullptr, nullptr);
      return std::stoi(draws) < most;
    });
  };
  std::vector<std::thread> requests;
  std::atomic<int> granted = 0;
  // Four threads try 50 times each, so 200 tries compete for 120 grants and 80 must be refused.
  for (int i = 0; i < 4; ++i) {
    requests.emplace_back([&] {
      for (int n = 0; n < 50; ++n) granted += draw_if_below(120) ? 1 : 0;
    });
  }
  for (std::thread& request : requests) request.join();
  EXPECT_EQ(granted.load(), 120) << "no two requests passed the check on the same count";
  EXPECT_EQ(query_text(*database, "SELECT draws FROM wheel"), "120") << "the refused updates were rolled back";
}

TEST_F(ServerDatabaseTest, AFileThatIsNoDatabaseIsRefusedAndKept) {
  const std::string text = "not a database, but somebody's file\n";
  // The padding makes the file longer than SQLite's 100-byte header, so there is a full header
  // that does not match.
  std::ofstream(file_) << text << std::string(4096, 'x');
  const test_support::LogCapture log;
  EXPECT_FALSE(server::ServerDatabase::open(file_));
  EXPECT_TRUE(log.has_error(file_.string()));
  std::ifstream in(file_);
  std::string first_line;
  std::getline(in, first_line);
  EXPECT_EQ(first_line + "\n", text) << "the file is left as it was";
}

TEST_F(ServerDatabaseTest, AFolderThatCannotHoldTheFileIsRefused) {
  const test_support::LogCapture log;
  // SQLite can create a missing file but not a missing folder.
  EXPECT_FALSE(server::ServerDatabase::open(dir_ / "missing" / "zubrolo-server.db"));
  EXPECT_TRUE(log.has_error("cannot open"));
}

}  // namespace
