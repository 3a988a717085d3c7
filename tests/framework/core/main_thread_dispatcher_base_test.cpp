/*
 * Runs one set of tests over three main-thread dispatchers, so that they keep the same contract.
 * Work enters through the static Enqueue, from a worker or the main thread, and waits in a queue
 * until a scene tick lets the dispatcher drain it. The fixture creates the dispatcher in its own
 * scene, and tests read the order of execution from ran_ after one or more ticks. A last untyped
 * test checks the object names and creation messages.
 */
#include "framework/core/main_thread_dispatcher_base.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/scene/scene.h"
#include "framework/core/kavo_main_thread_dispatcher.h"
#include "framework/core/kavogames_main_thread_dispatcher.h"
#include "framework/core/phonewheel_main_thread_dispatcher.h"
#include "support/log_capture.h"

namespace {

constexpr double kDt = 1.0 / 60.0;

template <class Dispatcher>
class MainThreadDispatcherTest : public ::testing::Test {
 protected:
  // The members below are initialised in declaration order, so scene_ already exists when
  // Instance() looks for a scene to put the dispatcher in.
  MainThreadDispatcherTest() : dispatcher_(Dispatcher::Instance()) {}

  void tick() { scene_.tick(kDt, kDt); }

  test_support::LogCapture log_;
  engine::FrameClock clock_;
  engine::Scene scene_{clock_};
  Dispatcher* dispatcher_;
  std::vector<std::string> ran_;
};

using Dispatchers = ::testing::Types<kavo::MainThreadDispatcher, KavoGames::Thread::MainThreadDispatcher,
                                     PhoneWheel::Thread::PhoneWheelMainThreadDispatcher>;
TYPED_TEST_SUITE(MainThreadDispatcherTest, Dispatchers);

TYPED_TEST(MainThreadDispatcherTest, WorkerActionsRunInOrderOnTheMainThreadDuringTick) {
  constexpr int kThreads = 4;
  constexpr int kActions = 200;
  // Checked before any thread starts: a fatal assertion returns from the test, and destroying a
  // joinable std::thread would terminate the process.
  ASSERT_NE(this->dispatcher_, nullptr);
  const std::thread::id main_id = std::this_thread::get_id();
  // seen and ran_on need no lock, because workers only queue the actions that write to them and
  // the actions themselves run in tick() on this thread.
  std::vector<std::pair<int, int>> seen;
  std::vector<std::thread::id> ran_on;
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t)
    workers.emplace_back([t, &seen, &ran_on] {
      for (int n = 0; n < kActions; ++n)
        TypeParam::Enqueue([t, n, &seen, &ran_on] {
          seen.emplace_back(t, n);
          ran_on.push_back(std::this_thread::get_id());
        });
    });
  for (int frame = 0; frame < 20; ++frame) this->tick();  // drains while the workers still enqueue
  for (std::thread& worker : workers) worker.join();
  // After the joins nothing more can be queued, so this tick drains what is left and the total is
  // 4 * 200 = 800.
  this->tick();

  ASSERT_EQ(seen.size(), static_cast<std::size_t>(kThreads * kActions));
  // next[t] is the number expected from thread t. Order is checked per thread only, as the threads
  // may interleave freely.
  std::vector<int> next(kThreads, 0);
  for (const auto& [t, n] : seen) {
    EXPECT_EQ(n, next[t]) << "thread " << t << " out of order";
    next[t] = n + 1;
  }
  for (const std::thread::id id : ran_on) ASSERT_EQ(id, main_id) << "an action ran off the main thread";
}

TYPED_TEST(MainThreadDispatcherTest, NothingRunsBeforeTheNextTick) {
  std::thread([this] { TypeParam::Enqueue([this] { this->ran_.push_back("worker"); }); }).join();
  EXPECT_TRUE(this->ran_.empty());
  this->tick();
  EXPECT_EQ(this->ran_, std::vector<std::string>{"worker"});
}

TYPED_TEST(MainThreadDispatcherTest, AThrowingActionIsLoggedAndTheRestStillRun) {
  TypeParam::Enqueue([this] { this->ran_.push_back("a"); });
  TypeParam::Enqueue([] { throw std::runtime_error("boom"); });
  TypeParam::Enqueue([this] { this->ran_.push_back("c"); });
  this->tick();
  EXPECT_EQ(this->ran_, (std::vector<std::string>{"a", "c"}));
  const auto exceptions = this->log_.lines(engine::LogType::Exception);
  ASSERT_EQ(exceptions.size(), 1u);
  EXPECT_NE(exceptions[0].find("boom"), std::string::npos);
}

TYPED_TEST(MainThreadDispatcherTest, WorkQueuedWhileDrainingRunsNextFrame) {
  TypeParam::Enqueue([this] {
    this->ran_.emplace_back("first");
    // Queued from inside a drain, this one is left for the following tick, so an action that
    // requeues itself cannot hold up a frame forever.
    TypeParam::Enqueue([this] { this->ran_.emplace_back("second"); });
  });
  this->tick();
  EXPECT_EQ(this->ran_, std::vector<std::string>{"first"});
  this->tick();
  EXPECT_EQ(this->ran_, (std::vector<std::string>{"first", "second"}));
}

TYPED_TEST(MainThreadDispatcherTest, DrainsAfterTheTweens) {
  const engine::HookId hook =
      this->scene_.add_hook(engine::FrameStage::Tweens, [this] { this->ran_.push_back("tweens"); });
  TypeParam::Enqueue([this] { this->ran_.push_back("action"); });
  this->tick();
  this->scene_.remove_hook(hook);
  EXPECT_EQ(this->ran_, (std::vector<std::string>{"tweens", "action"}));
}

TYPED_TEST(MainThreadDispatcherTest, AQueuedSequenceRunsOnTheDispatcher) {
  // ran is a parameter, not a capture: a coroutine frame keeps its parameters, whereas captures
  // live in the lambda object and are lost with it.
  auto sequence = [](std::vector<std::string>& ran) -> engine::Sequence {
    ran.push_back("started");
    co_await engine::next_frame();
    ran.push_back("resumed");
  };
  TypeParam::Enqueue(sequence(this->ran_));
  this->tick();
  EXPECT_EQ(this->ran_, std::vector<std::string>{"started"});
  this->tick();
  EXPECT_EQ(this->ran_, (std::vector<std::string>{"started", "resumed"}));
}

TYPED_TEST(MainThreadDispatcherTest, ADisabledDispatcherKeepsItsWorkUntilEnabled) {
  this->dispatcher_->set_enabled(false);
  TypeParam::Enqueue([this] { this->ran_.push_back("held"); });
  this->tick();
  EXPECT_TRUE(this->ran_.empty());
  this->dispatcher_->set_enabled(true);
  this->tick();
  EXPECT_EQ(this->ran_, std::vector<std::string>{"held"});
}

TYPED_TEST(MainThreadDispatcherTest, ADestroyedDispatcherStopsDrainingAndANewOneTakesOver) {
  this->scene_.destroy(this->dispatcher_->game_object());
  this->tick();
  // The queue is not tied to the dispatcher object: this action is accepted with none alive and
  // kept for the next one.
  TypeParam::Enqueue([this] { this->ran_.push_back("waited"); });
  this->tick();
  EXPECT_TRUE(this->ran_.empty()) << "no dispatcher exists to run it";
  ASSERT_NE(TypeParam::Instance(), nullptr);
  this->tick();
  EXPECT_EQ(this->ran_, std::vector<std::string>{"waited"});
}

TEST(MainThreadDispatcherNamesTest, EachDispatcherObjectIsNamedByItsNamespace) {
  test_support::LogCapture log;
  engine::FrameClock clock;
  engine::Scene scene{clock};
  EXPECT_EQ(kavo::MainThreadDispatcher::Instance()->game_object().name(), "(singleton) MainThreadDispatcher");
  EXPECT_EQ(KavoGames::Thread::MainThreadDispatcher::Instance()->game_object().name(),
            "MainThreadDispatcher");
  EXPECT_EQ(PhoneWheel::Thread::PhoneWheelMainThreadDispatcher::Instance()->game_object().name(),
            "PhoneWheelMainThreadDispatcher");
  // Three dispatchers are created but two lines are expected, because one of them logs no message
  // of this kind.
  EXPECT_EQ(log.lines(engine::LogType::Message),
            (std::vector<std::string>{"Create singleton object: MainThreadDispatcher",
                                      "Create singleton object: PhoneWheelMainThreadDispatcher"}));
}

}  // namespace
