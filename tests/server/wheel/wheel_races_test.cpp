// Many requests of one player at once: each chance, sign-in and claim is taken once.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "wheel_server.h"

namespace {

using nlohmann::json;
using nlohmann::ordered_json;
using server_test::WheelServer;

constexpr int kRacers = 20;

// The replies to `request` posted to /rp`path` from kRacers threads released together.
std::vector<ordered_json> race(const WheelServer& server, const std::string& path, const json& request) {
  // The vector gets its full size before any thread starts, and each thread writes only its own
  // element, so no lock is needed. A request that fails leaves a null JSON value there, which
  // callers can tell from an object.
  std::vector<ordered_json> replies(kRacers);
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < kRacers; ++i) {
    // The index is captured by value because the loop changes it; the rest is captured by
    // reference and stays alive until the joins below.
    threads.emplace_back([&, i] {
      while (!go) std::this_thread::yield();
      const httplib::Result result = server.post(path, request);
      if (result && result->status == 200) replies[i] = ordered_json::parse(result->body, nullptr, false);
    });
  }
  // Threads spin until this store, so their requests overlap instead of following the pace of
  // thread creation.
  go = true;
  for (std::thread& thread : threads) thread.join();
  return replies;
}

// One free draw a day and no paid ones; the no-prize slot never lands, so each draw shows.
server::WheelPolicy one_draw_policy() {
  server::WheelPolicy policy;
  policy.free_draws_per_day = 1;
  policy.paid_draws_per_day = 0;
  policy.slots[server::kNoPrizeSlot].weight = 0;
  return policy;
}

TEST(WheelRacesTest, TwentyDrawsOnOneFreeChanceDrawOnce) {
  const server::WheelPolicy policy = one_draw_policy();
  WheelServer server(policy);
  const std::int64_t user = server.login();
  int drawn = 0;
  int gained = 0;
  for (const ordered_json& reply : race(server, "/draw/trigger", {{"userID", user}, {"type", 1}})) {
    ASSERT_TRUE(reply.is_object());
    EXPECT_EQ(reply["freeDrawNum"], 0);
    // With the no-prize weight at 0, area 8 can only be the answer to a request that had no chance
    // left. Areas count from 1, so area 3 is slots[2].
    if (reply["areaID"] == 8) continue;
    ++drawn;
    gained = policy.slots[reply["areaID"].get<std::size_t>() - 1].fragments;
  }
  EXPECT_EQ(drawn, 1);
  // The stored total must equal the single prize seen in the replies. A second draw credited
  // without being reported would show up here.
  EXPECT_EQ(server.reply("/draw/info/list", {{"userID", user}, {"language", 0}})["rewardNum"], gained);
}

TEST(WheelRacesTest, TwentySignInsAndTwentyClaimsCountOnce) {
  WheelServer server;
  const std::int64_t user = server.login();
  // Repeated sign-ins are answered with the same total as the first, so a second credit would show
  // as a larger number.
  for (const ordered_json& reply : race(server, "/draw/sign", {{"userID", user}}))
    EXPECT_EQ(reply["rewardNum"], 5);
  ASSERT_EQ(server.reply("/draw/update/task", {{"userID", user}, {"taskID", 2}, {"finishNum", 3}})["state"],
            1);
  int claimed = 0;
  for (const ordered_json& reply : race(server, "/task/receive", {{"userID", user}, {"taskID", 2}}))
    claimed += reply["result"].get<bool>() ? 1 : 0;
  EXPECT_EQ(claimed, 1);
  // Reading the balance back catches a reward granted twice even if only one reply said true.
  EXPECT_EQ(server.reply("/draw/info/list", {{"userID", user}, {"language", 0}})["freeDrawNum"], 4);
}

}  // namespace
