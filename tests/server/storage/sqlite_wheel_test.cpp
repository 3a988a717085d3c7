/*
 * Drives the wheel part of SqliteStorage directly, with callers that carry their own day and
 * limits, so no clock is involved. A wheel belongs to a red-packet player, which is why the
 * fixture creates player 5 first. The calls return nested optionals: the outer one is empty when
 * the storage failed, the inner one when the player is unknown. Some tests follow a call with raw
 * SQL to show that the schema refuses bad rows as well.
 */
#include <gtest/gtest.h>

#include <array>

#include "server/storage/raw_sql.h"
#include "server/storage/sqlite_storage.h"
#include "support/temp_dir.h"

namespace {

using server_test::count_rows;
using server_test::runs;

// A full cycle of seven days adds up to 95 fragments.
constexpr std::array<std::int32_t, 7> kSignDays = {5, 5, 10, 10, 15, 20, 30};

server::RedPacketCaller red_packet_caller(std::int64_t id) {
  return server::RedPacketCaller{"com.example.zubrolo", "device-1", 1000, [id] { return id; }};
}

// Days are plain numbers that the caller supplies, so a test moves to the next day by adding one.
// The 3 and 5 are the free and paid draws of a day, and 1000 is the time stored with new rows.
server::WheelCaller wheel_caller(std::int64_t player, std::int64_t day = 20'000) {
  return server::WheelCaller{player, day, 3, 5, 1000};
}

class SqliteWheelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed assertion here keeps the test body from running, so the tests can use storage_
    // without checking it again.
    ASSERT_TRUE(storage_);
    ASSERT_TRUE(storage_->red_packet_player(red_packet_caller(5), nullptr));
  }

  test_support::TempDir dir_;
  std::unique_ptr<server::SqliteStorage> storage_ = server::SqliteStorage::open(dir_ / "zubrolo-server.db");
};

TEST(SqliteWheelMigrationTest, AFileOfTheSecondVersionGainsTheWheelAndKeepsItsPlayers) {
  test_support::TempDir dir;
  {
    // Stops after the second migration, before the wheel tables exist.
    auto database = server::ServerDatabase::open(dir / "old.db", server::server_migrations().first(2));
    ASSERT_TRUE(database);
    ASSERT_TRUE(database->execute(
        "INSERT INTO rp_players (id, game_package, device_udid, created_ms) VALUES (5, 'p', 'd', 1)"));
  }
  auto storage = server::SqliteStorage::open(dir / "old.db");
  ASSERT_TRUE(storage);
  EXPECT_EQ(storage->database().schema_version(), 3);
  const auto state = storage->wheel_state(wheel_caller(5));
  // Both levels must be checked before the state is read: `state` for the storage and `*state` for
  // the player.
  ASSERT_TRUE(state && *state) << "the red-packet player of version 2 has a wheel";
  EXPECT_EQ((*state)->counts.free_draws, 3);
}

TEST_F(SqliteWheelTest, AnIdThatIsNoPlayersFindsNothingAndKeepsNothing) {
  const auto state = storage_->wheel_state(wheel_caller(6));
  ASSERT_TRUE(state) << "the storage did not fail";
  EXPECT_FALSE(*state);
  const auto drawn = storage_->wheel_draw(wheel_caller(6), server::DrawKind::Free, 3);
  ASSERT_TRUE(drawn);
  EXPECT_FALSE(*drawn);
  // Asking about an unknown id must not create a row for it.
  EXPECT_EQ(count_rows(*storage_, "SELECT COUNT(*) FROM wheel_players"), 0);
}

TEST_F(SqliteWheelTest, ADrawTakesAChanceOfItsKindUntilNoneIsLeft) {
  server::WheelCaller caller = wheel_caller(5);
  // One free draw and no paid ones, so the first draw uses up everything there is.
  caller.free_draws_per_day = 1;
  caller.paid_draws_per_day = 0;
  const auto first = storage_->wheel_draw(caller, server::DrawKind::Free, 3);
  ASSERT_TRUE(first && *first);
  EXPECT_TRUE((*first)->drawn);
  EXPECT_EQ((*first)->counts.free_draws, 0);
  EXPECT_EQ((*first)->counts.fragments, 3);
  // The free draw is spent and a paid one never existed. Both refusals keep the fragments at 3, so
  // the 3 passed to the call is not added.
  for (const server::DrawKind kind : {server::DrawKind::Free, server::DrawKind::Paid}) {
    const auto refused = storage_->wheel_draw(caller, kind, 3);
    ASSERT_TRUE(refused && *refused);
    EXPECT_FALSE((*refused)->drawn);
    EXPECT_EQ((*refused)->counts.fragments, 3);
  }
}

TEST_F(SqliteWheelTest, OneSignInADayWithTheCyclesFragments) {
  for (std::int64_t day = 0; day < 9; ++day) {
    // The second sign-in of a day still succeeds as a call and reports the same count, but
    // signed_now is false.
    for (int twice = 0; twice < 2; ++twice) {
      const auto outcome = storage_->wheel_sign(wheel_caller(5, 20'000 + day), kSignDays);
      ASSERT_TRUE(outcome && *outcome);
      EXPECT_EQ((*outcome)->signed_now, twice == 0) << "day " << day;
      EXPECT_EQ((*outcome)->signs, day + 1);
    }
  }
  const auto state = storage_->wheel_state(wheel_caller(5, 20'008));
  ASSERT_TRUE(state && *state);
  EXPECT_TRUE((*state)->signed_today);
  // Nine days give one full cycle of 95 and the first two days again, 105 in all.
  EXPECT_EQ((*state)->counts.fragments, 5 + 5 + 10 + 10 + 15 + 20 + 30 + 5 + 5) << "the 8th day starts again";
  EXPECT_FALSE(runs(*storage_, "INSERT INTO wheel_signs (player, day, fragments) VALUES (5, 20000, 1)"));
}

TEST_F(SqliteWheelTest, TheSchemaKeepsCountsAboveZeroAndTaskStatesMovingForward) {
  // This call creates the player's row. Without it the updates below would match nothing and
  // succeed.
  ASSERT_TRUE(storage_->wheel_state(wheel_caller(5)));
  EXPECT_FALSE(runs(*storage_, "UPDATE wheel_players SET free_draws = -1"));
  EXPECT_FALSE(runs(*storage_, "UPDATE wheel_players SET fragments = -1"));
  // One call with 3 out of 3 takes the task straight to Claimable.
  const auto progress = storage_->wheel_task_progress(wheel_caller(5), 1, 3, 3);
  ASSERT_TRUE(progress && *progress);
  EXPECT_EQ((*progress)->state, server::TaskState::Claimable);
  // A task may not go back to state 0 on the same day; the next update is allowed because it
  // changes the day too.
  EXPECT_FALSE(runs(*storage_, "UPDATE wheel_tasks SET state = 0 WHERE player = 5"));
  EXPECT_TRUE(runs(*storage_, "UPDATE wheel_tasks SET state = 0, day = day + 1 WHERE player = 5"))
      << "a new day starts the task again";
}

TEST_F(SqliteWheelTest, OneOpenExchangePerPlayer) {
  const server::ExchangeRequest request{10, "address", "13800138000", "name"};
  const auto poor = storage_->wheel_exchange(wheel_caller(5), request);
  ASSERT_TRUE(poor && *poor);
  EXPECT_EQ(**poor, server::ExchangeOutcome::TooFewFragments);
  // Two sign-ins bring 5 + 5 = 10 fragments, exactly the price of the request.
  ASSERT_TRUE(storage_->wheel_sign(wheel_caller(5), kSignDays));
  ASSERT_TRUE(storage_->wheel_sign(wheel_caller(5, 20'001), kSignDays));
  const auto first = storage_->wheel_exchange(wheel_caller(5), request);
  ASSERT_TRUE(first && *first);
  EXPECT_EQ(**first, server::ExchangeOutcome::Accepted);
  // The fragments are spent by now, yet the answer is AlreadyAsked: an open exchange is reported
  // before a lack of fragments.
  const auto second = storage_->wheel_exchange(wheel_caller(5), request);
  ASSERT_TRUE(second && *second);
  EXPECT_EQ(**second, server::ExchangeOutcome::AlreadyAsked);
  // The table itself also refuses a second open exchange, even when the storage's check is
  // bypassed.
  EXPECT_FALSE(runs(*storage_,
                    "INSERT INTO wheel_exchanges (player, fragments, address, phone, name, created_ms)"
                    " VALUES (5, 1, 'a', 'p', 'n', 1)"));
  ASSERT_EQ(storage_->wheel_exchanges().size(), 1U);
  EXPECT_EQ(storage_->wheel_exchanges()[0].created_ms, 1000);
}

}  // namespace
