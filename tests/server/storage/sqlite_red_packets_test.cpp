/*
 * Checks the red-packet tables of SqliteStorage on real files: the migration from version 1, the
 * limit of one pending packet and the choice of a player id. Each test has its own database and
 * first makes player 5 through red_packet_player, because packets belong to a player. Raw SQL goes
 * past the storage's own checks, to show that the schema enforces the limit too.
 */
#include <gtest/gtest.h>

#include "server/storage/raw_sql.h"
#include "server/storage/sqlite_storage.h"
#include "support/temp_dir.h"

namespace {

using server_test::runs;

// The last member is a function that supplies the id for a new player, so a test decides which id
// is drawn.
server::RedPacketCaller caller(std::int64_t id) {
  return server::RedPacketCaller{"com.example.zubrolo", "device-1", 1000, [id] { return id; }};
}

TEST(SqliteRedPacketsTest, AFileOfTheFirstVersionGainsTheRedPacketsAndKeepsItsReports) {
  test_support::TempDir dir;
  {
    // Only the first migration runs, which leaves a file of version 1 for the storage to upgrade.
    auto first =
        server::ServerDatabase::open(dir / "zubrolo-server.db", server::server_migrations().first(1));
    ASSERT_TRUE(first);
    ASSERT_TRUE(first->execute("INSERT INTO reports (kind, text, received_ms) VALUES ('event', 'kept', 1)"));
  }
  auto storage = server::SqliteStorage::open(dir / "zubrolo-server.db");
  ASSERT_TRUE(storage);
  EXPECT_EQ(storage->database().schema_version(), server::server_migrations().back().version);
  EXPECT_EQ(storage->reports("event").size(), 1U);
  EXPECT_TRUE(storage->red_packet_player(caller(5), nullptr));
}

TEST(SqliteRedPacketsTest, TheSchemaHoldsOnePendingPacketPerPlayer) {
  test_support::TempDir dir;
  auto storage = server::SqliteStorage::open(dir / "zubrolo-server.db");
  ASSERT_TRUE(storage);
  const auto player = storage->red_packet_player(caller(5), nullptr);
  ASSERT_TRUE(player);
  EXPECT_EQ(player->id, 5);
  // Grants a packet of 10 whatever the history says.
  const auto grant = [](const server::PacketHistory&) { return std::optional<std::int64_t>(10); };
  EXPECT_EQ(storage->look_for_packet(caller(5), 0, grant), std::optional<bool>(true));
  // The two inserts differ only in the state, so it is the second pending packet that is refused,
  // not the row as such.
  EXPECT_FALSE(
      runs(*storage,
           "INSERT INTO rp_packets (player, amount_fen, state, created_ms) VALUES (5, 1, 'pending', 2)"));
  EXPECT_TRUE(
      runs(*storage,
           "INSERT INTO rp_packets (player, amount_fen, state, created_ms) VALUES (5, 1, 'credited', 2)"));
}

TEST(SqliteRedPacketsTest, ATakenPlayerIdIsDrawnAgain) {
  test_support::TempDir dir;
  auto storage = server::SqliteStorage::open(dir / "zubrolo-server.db");
  ASSERT_TRUE(storage);
  ASSERT_TRUE(storage->red_packet_player(caller(5), nullptr));
  // The first draw makes `next` 5, which is odd and gives the taken id 5; the second makes it 6
  // and gives 6.
  std::int64_t next = 4;
  const server::RedPacketCaller other{"com.example.zubrolo", "device-2", 1000,
                                      [&next] { return ++next % 2 ? 5 : 6; }};
  const auto player = storage->red_packet_player(other, nullptr);
  ASSERT_TRUE(player);
  EXPECT_EQ(player->id, 6);
}

}  // namespace
