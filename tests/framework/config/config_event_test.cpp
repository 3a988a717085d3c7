/*
 * Checks ConfigEvent, a list of callbacks called in the order they were added and removed by the
 * id that add returned. One test covers order, empty callbacks and unknown ids on a single thread;
 * the other adds from four threads while a fifth keeps firing, then removes from four threads.
 */
#include "framework/config/config_event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using KavoGames::Config::ConfigEvent;

TEST(ConfigEvent, CallsSubscribersInOrderUntilRemoved) {
  ConfigEvent<const std::string&> event;
  std::vector<std::string> calls;
  EXPECT_FALSE(event.has_subscribers());
  const auto first = event.add([&](const std::string& s) { calls.push_back("first " + s); });
  event.add([&](const std::string& s) { calls.push_back("second " + s); });
  EXPECT_EQ(event.add({}), 0u) << "an empty callback is not added";
  event("x");
  event.remove(first);
  // Removing an id that was not handed out changes nothing.
  event.remove(12345);
  event("y");
  EXPECT_EQ(calls, (std::vector<std::string>{"first x", "second x", "second y"}));
  event.clear();
  EXPECT_FALSE(event.has_subscribers());
}

TEST(ConfigEvent, SubscribingFromManyThreadsWhileFiringLosesNothing) {
  ConfigEvent<> event;
  std::atomic<int> calls = 0;
  std::atomic<bool> stop = false;
  std::thread firing([&] {
    while (!stop) event();
  });
  constexpr int kThreads = 4;
  constexpr int kEach = 300;
  std::vector<std::thread> subscribers;
  std::vector<std::vector<ConfigEvent<>::Id>> ids(kThreads);
  for (int t = 0; t < kThreads; ++t)
    subscribers.emplace_back([&, t] {
      // Each thread writes only to its own inner vector, and the outer one was sized beforehand,
      // so the ids need no lock.
      for (int i = 0; i < kEach; ++i) ids[t].push_back(event.add([&] { ++calls; }));
    });
  for (auto& thread : subscribers) thread.join();
  stop = true;
  firing.join();

  // Calls made during subscribing vary from run to run, so they are discarded; a single firing
  // must then give exactly 4 * 300 = 1200.
  calls = 0;
  event();
  EXPECT_EQ(calls, kThreads * kEach);
  subscribers.clear();
  for (int t = 0; t < kThreads; ++t)
    subscribers.emplace_back([&, t] {
      for (const auto id : ids[t]) event.remove(id);
    });
  for (auto& thread : subscribers) thread.join();
  EXPECT_FALSE(event.has_subscribers());
}

}  // namespace
