/*
 * Checks the daily task counts kept in the preferences, then the manager's talk with the server.
 * The first half calls static functions under a fixed clock. The second half runs the whole wheel:
 * Init asks for the start-up state, its reply fills the manager and sends any waiting task counts,
 * and the reply to that report clears them. The counts are static, so both fixtures set them to
 * zero before a test.
 */
#include "phonewheel/phone_wheel_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "engine/prefs/prefs.h"
#include "engine/scene/scene.h"
#include "engine/time/frame_clock.h"
#include "engine/time/wall_clock.h"
#include "phonewheel/wheel_fixture.h"

namespace {

using PhoneWheel::PhoneWheelManager;
using std::chrono::hours;

class PhoneWheelTaskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The preferences and the clock are installed for the whole process and point at members of
    // this test, so TearDown takes them out again.
    engine::Prefs::install(&prefs);
    engine::WallClock::install(wall);
    PhoneWheelManager::AdTaskCount = 0;
    PhoneWheelManager::RedTaskCount = 0;
  }
  void TearDown() override {
    engine::WallClock::install(nullptr);
    engine::Prefs::install(nullptr);
  }

  engine::Prefs prefs;
  // 02:00 UTC with an offset of 8 hours is 10:00 local time, the hour the tests expect in stored
  // times.
  std::shared_ptr<engine::FixedWallClock> wall = std::make_shared<engine::FixedWallClock>(
      std::chrono::sys_days{std::chrono::year{2026} / 3 / 14} + hours{2}, 8 * 3600);
};

TEST_F(PhoneWheelTaskTest, EachCountIsStoredWithItsTime) {
  PhoneWheelManager::ADTask();
  // The hour between the calls shows that each count keeps a time of its own.
  wall->advance(hours(1));
  PhoneWheelManager::RedTask();
  PhoneWheelManager::RedTask();
  EXPECT_EQ(prefs.get_int("AdTaskCount"), 1);
  EXPECT_EQ(prefs.get_string("AdTaskTime"), "2026-03-14 10:00:00");
  EXPECT_EQ(prefs.get_int("RedTaskCount"), 2);
  EXPECT_EQ(prefs.get_string("RedTaskTime"), "2026-03-14 11:00:00");
}

TEST_F(PhoneWheelTaskTest, CountsSurviveTheSameLocalDayOnly) {
  struct Case {
    const char* storedTime;
    int expected;
  };
  // Now is 10:00 local on 14 March. One second past local midnight is still 13 March in UTC, so
  // comparing UTC days would lose that count. 23:59:59 is less than 24 hours ago but belongs to
  // the day before, so it resets. A time that can't be read resets too, and the zero is also
  // written back.
  for (const Case c : {Case{"2026-03-14 00:00:01", 2}, Case{"2026-03-13 23:59:59", 0}, Case{"garbage", 0}}) {
    prefs.set_int("AdTaskCount", 2);
    prefs.set_string("AdTaskTime", c.storedTime);
    PhoneWheelManager::InitTaskTime();
    EXPECT_EQ(PhoneWheelManager::AdTaskCount, c.expected) << c.storedTime;
    EXPECT_EQ(prefs.get_int("AdTaskCount"), c.expected) << c.storedTime;
  }
}

TEST_F(PhoneWheelTaskTest, NoStoredTimeMeansToday) {
  // A count stored without a time is kept and stamped with the current time.
  prefs.set_int("RedTaskCount", 4);
  PhoneWheelManager::InitTaskTime();
  EXPECT_EQ(PhoneWheelManager::RedTaskCount, 4);
  EXPECT_EQ(PhoneWheelManager::RedTaskTime, "2026-03-14 10:00:00");
}

TEST_F(PhoneWheelTaskTest, InitRecordsThePlayerAndTheServer) {
  engine::FrameClock clock;
  engine::Scene scene(clock);
  auto& wheel = scene.create("PhoneWheelManager").add_component<PhoneWheelManager>();
  const std::int64_t beyond32Bits = std::int64_t{1} << 40;
  // The scene has no network component and is never ticked, so only what Init stores at once is
  // checked.
  wheel.Init(beyond32Bits, "http://127.0.0.1:18620/rp");
  EXPECT_EQ(wheel.userID, beyond32Bits);
  EXPECT_EQ(wheel.url, "http://127.0.0.1:18620/rp");
}

}  // namespace

// ---- the manager on the wire ----

namespace {

using phonewheel_test::json;
using phonewheel_test::StartUpState;

class PhoneWheelManagerTest : public phonewheel_test::WheelFixture {
 protected:
  /// The start-up state with both tasks in `state` and no draw left.
  static json TasksIn(int state) {
    json s = StartUpState();
    // Without draws, the badge depends on the task states alone.
    s["freeDrawNum"] = 0;
    s["surplusDrawNum"] = 0;
    for (json& task : s["taskTemplate"]) task["state"] = state;
    return s;
  }
  // The reply to a task report. The goal is 5 for either task, whatever the start-up state says.
  static std::string Progress(int taskID, int finish, int state) {
    return json{{"desc", ""}, {"goalNum", 5}, {"taskID", taskID}, {"finishNum", finish}, {"state", state}}
        .dump();
  }
  bool badge() const { return manager_->redtips->active_self(); }
};

TEST_F(PhoneWheelManagerTest, TheStartUpRequestIsRepeatedEvery5SecondsUntilAnswered) {
  manager_->Init(7, server_.url("/rp"));
  // Init sends the first request and each wait one more, which makes 3. No reply is scripted, so
  // the server answers with an empty body and the manager stays uninitialised.
  for (int i = 0; i < 2; ++i) {
    run_for(PhoneWheel::PhoneWheelManager::kStartUpResend);
    deliver();
  }
  ASSERT_EQ(sent("draw/info/list").size(), 3u);
  EXPECT_EQ(sent("draw/info/list")[0], (json{{"userID", 7}, {"language", 1}}));
  EXPECT_FALSE(manager_->isInit);

  reply("draw/info/list", StartUpState().dump());
  run_for(PhoneWheel::PhoneWheelManager::kStartUpResend);
  deliver();
  ASSERT_TRUE(manager_->isInit);
  // The fourth request was answered; three more waits without a fifth show that the repeating has
  // stopped.
  run_for(3 * PhoneWheel::PhoneWheelManager::kStartUpResend);
  deliver();
  EXPECT_EQ(sent("draw/info/list").size(), 4u);
  EXPECT_TRUE(manager_->WheelBtn->game_object().active_self());
  EXPECT_EQ(manager_->phoneModel, "Phone");
  EXPECT_EQ(manager_->taskTemplate.size(), 2u);

  manager_->Init(8, server_.url("/rp"));
  deliver();
  EXPECT_EQ(manager_->userID, 7) << "an Init after the start-up state is ignored";
}

TEST_F(PhoneWheelManagerTest, TheFragmentsNeededAreAtLeast100) {
  // A server value below 100 is raised to 100 and a higher one is kept. Only the first round goes
  // through Init; the later ones feed the state to the handler, because isInit is set by then.
  for (const auto& [server, kept] : {std::pair{60, 100}, std::pair{100, 100}, std::pair{150, 150}}) {
    json state = StartUpState();
    state["totalRewardNum"] = server;
    start_up(state);
    EXPECT_EQ(manager_->totalRewardNum, kept) << server;
  }
}

TEST_F(PhoneWheelManagerTest, ButtonsAreWiredOnceHoweverManyStartUpRepliesArrive) {
  // Holding the replies lets a second start-up request go out before the first is answered, so
  // that two start-up replies arrive.
  hold();
  reply("draw/info/list", StartUpState().dump());
  manager_->Init(7, server_.url("/rp"));
  // The extra 0.1 seconds takes the clock clearly past the resend time.
  run_for(PhoneWheel::PhoneWheelManager::kStartUpResend + 0.1);
  release();
  deliver(2);
  ASSERT_EQ(sent("draw/info/list").size(), 2u);
  // If each start-up reply wired the buttons again, one click would send two requests.
  window_->StartWheel->click();
  window_->SignBtn->click();
  deliver();
  EXPECT_EQ(sent("draw/trigger").size(), 1u) << "one click, one draw";
  EXPECT_EQ(sent("draw/sign").size(), 1u) << "one click, one sign-in";
}

TEST_F(PhoneWheelManagerTest, VideosBeforeTheStartUpReplyAreReportedAsOne) {
  for (int i = 0; i < 3; ++i) PhoneWheel::PhoneWheelManager::ADTask();
  reply("draw/update/task", Progress(1, 5, 1));
  start_up();
  // start_up() handles the start-up reply, which sets off the report; this call handles the reply
  // to the report. The server had 2 of 5, so 3 more reach the goal.
  deliver();
  ASSERT_EQ(sent("draw/update/task").size(), 1u);
  EXPECT_EQ(sent("draw/update/task")[0], (json{{"userID", 7}, {"taskID", 1}, {"finishNum", 3}}));
  EXPECT_EQ(PhoneWheel::PhoneWheelManager::AdTaskCount, 0);
  EXPECT_EQ(prefs_.get_int("AdTaskCount"), 0);
}

TEST_F(PhoneWheelManagerTest, AnUnconfirmedReportKeepsItsCountsForTheNext) {
  for (int i = 0; i < 3; ++i) PhoneWheel::PhoneWheelManager::RedTask();
  // The first report is answered with a notice, which confirms nothing, and the second with real
  // progress.
  reply("draw/update/task", {"TIP:busy", Progress(2, 4, 0)});
  start_up();
  deliver();
  EXPECT_EQ(PhoneWheel::PhoneWheelManager::RedTaskCount, 3);
  EXPECT_EQ(prefs_.get_int("RedTaskCount"), 3);
  // This fourth count joins the three unconfirmed ones, so the next report carries 3 + 1 = 4.
  PhoneWheel::PhoneWheelManager::RedTask();
  // The next report goes out only after this wait.
  run_for(PhoneWheel::PhoneWheelManager::kReportWait);
  deliver();
  const std::vector<json> reports = sent("draw/update/task");
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[1]["finishNum"], 4);
  EXPECT_EQ(PhoneWheel::PhoneWheelManager::RedTaskCount, 0);
}

TEST_F(PhoneWheelManagerTest, NothingIsReportedForATaskNoLongerInProgress) {
  // In these states further progress has no use, so the counts are cleared without a report, in
  // memory and in the preferences.
  for (const int state : {1, 2}) {
    PhoneWheel::PhoneWheelManager::ADTask();
    PhoneWheel::PhoneWheelManager::RedTask();
    start_up(TasksIn(state));
    deliver();
    EXPECT_TRUE(sent("draw/update/task").empty()) << state;
    EXPECT_EQ(PhoneWheel::PhoneWheelManager::AdTaskCount, 0) << state;
    EXPECT_EQ(prefs_.get_int("RedTaskCount"), 0) << state;
  }
}

TEST_F(PhoneWheelManagerTest, TheBadgeShowsWhileADrawOrAClaimIsOpen) {
  start_up(TasksIn(0));
  EXPECT_FALSE(badge());
  EXPECT_FALSE(manager_->redtipsAnim.is_playing());
  // State 1 makes the task claimable, which turns on both the badge and the row's button.
  feed("PhoneWheelGCData_Draw_Update_Task", Progress(1, 5, 1));
  EXPECT_TRUE(badge());
  EXPECT_TRUE(manager_->redtipsAnim.is_playing());
  EXPECT_TRUE(rows_[0]->Receive->interactable());
  // Task 2 alone gives no reason for a badge, so the badge has to be worked out from all tasks and
  // not from the one in the reply.
  feed("PhoneWheelGCData_Draw_Update_Task", Progress(2, 1, 0));
  EXPECT_TRUE(badge()) << "task 1 is still claimable after task 2 moved";
}

}  // namespace
