/*
 * Logs from the main thread, from a worker and from inside a subscriber, and checks when each line
 * is delivered. The fixture's subscriber copies each record it gets into a list that the tests
 * inspect. Lines that cannot be delivered on the spot wait until deliver_pending is called.
 */
#include "engine/log/log.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // This comes before any logging, because the log tells by the thread whether a line goes out
    // at once or has to wait.
    engine::Log::set_main_thread();
    id_ = engine::Log::subscribe([this](const engine::LogRecord& r) { seen_.push_back(r); });
  }
  // The subscriber captures this fixture, so it must be gone before seen_ is destroyed.
  void TearDown() override { engine::Log::unsubscribe(id_); }

  engine::LogSubscriptionId id_ = 0;
  std::vector<engine::LogRecord> seen_;
};

TEST_F(LogTest, MainThreadLinesReachSubscribersAtOnceWithTheirType) {
  engine::Log::message("hello");
  engine::Log::warning("careful");
  engine::Log::error("broken");
  ASSERT_EQ(seen_.size(), 3u);
  EXPECT_EQ(seen_[0].condition, "hello");
  EXPECT_EQ(seen_[0].type, engine::LogType::Message);
  EXPECT_TRUE(seen_[0].stack_trace.empty());
  EXPECT_EQ(seen_[1].type, engine::LogType::Warning);
  EXPECT_EQ(seen_[2].type, engine::LogType::Error);
  EXPECT_FALSE(seen_[2].stack_trace.empty()) << "errors carry a stack trace";
}

TEST_F(LogTest, ExceptionNamesItsMessage) {
  engine::Log::exception(std::runtime_error("bad thing"));
  ASSERT_EQ(seen_.size(), 1u);
  EXPECT_EQ(seen_[0].type, engine::LogType::Exception);
  EXPECT_NE(seen_[0].condition.find("bad thing"), std::string::npos);
}

TEST_F(LogTest, OtherThreadLinesWaitForTheMainThread) {
  // Joining first proves that the line has been logged, so an empty list means it was held back
  // and not merely late.
  std::thread([] { engine::Log::error("from worker"); }).join();
  EXPECT_TRUE(seen_.empty()) << "a worker's line must not reach subscribers on the worker";
  engine::Log::deliver_pending();
  ASSERT_EQ(seen_.size(), 1u);
  EXPECT_EQ(seen_[0].condition, "from worker");
  EXPECT_FALSE(seen_[0].main_thread) << "subscribers can tell a worker's line";
}

TEST_F(LogTest, SubscriberThatLogsGetsItsLineLaterNotNested) {
  int depth = 0;
  int max_depth = 0;
  // Counts how many calls of this subscriber are on the stack. Delivering the inner line from
  // within the outer one would raise the maximum to 2.
  auto id = engine::Log::subscribe([&](const engine::LogRecord& r) {
    ++depth;
    max_depth = std::max(max_depth, depth);
    if (r.condition == "outer") engine::Log::message("inner");
    --depth;
  });
  engine::Log::message("outer");
  engine::Log::deliver_pending();
  engine::Log::unsubscribe(id);
  EXPECT_EQ(max_depth, 1);
  ASSERT_EQ(seen_.size(), 2u);
  EXPECT_EQ(seen_[1].condition, "inner");
}

}  // namespace
