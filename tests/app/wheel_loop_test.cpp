// The lucky wheel end to end: the headless game with autoplay against the reference server, which
// serves the wheel on (isOpenPhoneWheel in the built-in configuration), checked in the server's
// wheel tables and in the game's snapshot.

#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "server_loop_fixture.h"

namespace {

using nlohmann::json;

// Every draw lands on the 3rd slot (3 fragments): only it has a weight.
constexpr int kChosenSlot = 3;
constexpr int kChosenFragments = 3;
constexpr int kFreeDrawsPerDay = 3;
// The policy below does not set this amount, so it must equal what the server gives for a first
// sign-in on its own.
constexpr int kFirstSignFragments = 5;

// All weight sits on one slot, which makes the draw certain and the fragment sum computable. Each
// task gives exactly one free draw; the draw count in the test relies on that, so changing
// freeDraws here means changing the formula there.
json wheel_policy() {
  json slots = json::array();
  for (int i = 1; i <= 8; ++i)
    slots.push_back({{"fragments", i == 8 ? 0 : (i == kChosenSlot ? kChosenFragments : 1)},
                     {"weight", i == kChosenSlot ? 1 : 0}});
  return {{"freeDrawsPerDay", kFreeDrawsPerDay},
          {"slots", slots},
          {"videoTask", {{"goal", 1}, {"freeDraws", 1}}},
          {"redPacketTask", {{"goal", 1}, {"freeDraws", 1}}}};
}

class WheelLoopTest : public loop_test::ServerLoopTest {};

TEST_F(WheelLoopTest, AutoplaySignsInClaimsAndDrawsWhatTheServerChose) {
  serve({{"grantOdds", 1.0},
         {"minSecondsBetweenPackets", 0},
         {"dailyPacketCap", 1000},
         {"wheel", wheel_policy()}});
  // The server started by serve() lives as long as the fixture, so its database is read while it
  // is still running. The game has already ended and the snapshot is final.
  const json snapshot = play(20000, "--autoplay");
  const json& wheel = snapshot["wheel"];
  ASSERT_TRUE(wheel["started"].get<bool>())
      << "the wheel starts after the red-packet login: " << wheel.dump();
  EXPECT_EQ(server("SELECT COUNT(*) FROM wheel_players"), 1);
  // query() returns only the first row, so the single-row check above is what makes this and the
  // later reads without a WHERE unambiguous.
  EXPECT_EQ(server("SELECT player FROM wheel_players"),
            snapshot["redpacket"]["playerId"].get<std::int64_t>());

  EXPECT_EQ(server("SELECT COUNT(*) FROM wheel_signs"), 1) << "one sign-in";
  EXPECT_TRUE(wheel["isSign"].get<bool>());
  // State 2 is counted as claimed, and each such row stands for one extra free draw below.
  const std::int64_t claimed = server("SELECT COUNT(*) FROM wheel_tasks WHERE state = 2");
  EXPECT_GE(claimed, 1) << "a task claim";
  for (const json& task : wheel["tasks"])
    EXPECT_EQ(
        server("SELECT state FROM wheel_tasks WHERE task = " + std::to_string(task["taskID"].get<int>())),
        task["state"].get<std::int64_t>())
        << task.dump();

  const std::int64_t free_left = server("SELECT free_draws FROM wheel_players");
  EXPECT_EQ(wheel["freeDrawNum"].get<std::int64_t>(), free_left);
  EXPECT_EQ(wheel["surplusDrawNum"].get<std::int64_t>(), server("SELECT paid_draws FROM wheel_players"));
  // Draws are derived, not read: the daily ones plus one per claim, less what is left. With 2
  // claims and 1 draw left that is 3 + 2 - 1 = 4 draws, and the fragments must be 5 + 3 * 4 = 17.
  const std::int64_t draws = kFreeDrawsPerDay + claimed - free_left;
  EXPECT_GE(draws, 1) << "a draw was made";
  const std::int64_t fragments = server("SELECT fragments FROM wheel_players");
  EXPECT_EQ(fragments, kFirstSignFragments + kChosenFragments * draws)
      << "every draw credited the chosen slot";
  EXPECT_EQ(wheel["rewardNum"].get<std::int64_t>(), fragments) << "the game shows the server's fragments";
  // The game counts slots from 0 and the policy from 1, so slot 3 is index 2.
  EXPECT_EQ(wheel["lastLandedIndex"].get<int>(), kChosenSlot - 1)
      << "the draw landed on the slot the server chose";
  // The run may end in the middle of a spin, but then the wheel's window has to be open.
  EXPECT_FALSE(wheel["spinning"].get<bool>() && !wheel["windowOpen"].get<bool>());
}

}  // namespace
