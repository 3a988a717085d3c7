// The task rows: progress, claims, progress replies, and tasks that do not fit the rows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "phonewheel/wheel_fixture.h"

namespace {

using phonewheel_test::json;
using phonewheel_test::StartUpState;

class WheelTasksTest : public phonewheel_test::WheelFixture {};

// Two of five done gives a fill of 2 / 5 = 0.4. The task is still in state 0, so its claim button
// stays closed.
TEST_F(WheelTasksTest, ATaskInProgressShowsItsShareAndCannotBeClaimed) {
  start_up();
  EXPECT_EQ(rows_[0]->Describe->text(), "Watch");
  EXPECT_EQ(rows_[0]->ProgressText->text(), "2/5");
  EXPECT_FLOAT_EQ(rows_[0]->Progress->fill_amount(), 0.4f);
  EXPECT_FALSE(rows_[0]->Receive->interactable());
  EXPECT_EQ(rows_[0]->Title->picture(), "UI/Wheel/TaskVideo");
  EXPECT_EQ(rows_[1]->Title->picture(), "UI/Wheel/TaskRedPacket");
}

TEST_F(WheelTasksTest, AProgressReplyMovesTheRowOn) {
  start_up();
  // The message is fed in without a request before it. Task 2 is the second row, and 3 of 3 with
  // state 1 fills the bar and opens the claim; the manager's own copy has to change along with the
  // row.
  feed("PhoneWheelGCData_Draw_Update_Task",
       json{{"taskID", 2}, {"goalNum", 3}, {"finishNum", 3}, {"state", 1}}.dump());
  EXPECT_EQ(rows_[1]->ProgressText->text(), "3/3");
  EXPECT_FLOAT_EQ(rows_[1]->Progress->fill_amount(), 1.0f);
  EXPECT_TRUE(rows_[1]->Receive->interactable());
  EXPECT_EQ(manager_->taskTemplate[1].state, 1);
  EXPECT_EQ(manager_->taskTemplate[1].finishNum, 3);
}

TEST_F(WheelTasksTest, AClaimGrantsItsDrawsOnce) {
  json state = StartUpState();
  // State 1 means done but not yet claimed; after a granted claim it becomes 2.
  state["taskTemplate"][0]["state"] = 1;
  start_up(state);
  // The two answers are used in order: the first claim is granted, the second refused. Free draws
  // go from 1 to 4, so the tip names the gain of 3, not the new total.
  reply("task/receive",
        {json{{"result", true}, {"freeDrawNum", 4}, {"surplusDrawNum", 2}, {"rewardNum", 40}, {"taskID", 1}}
             .dump(),
         json{{"result", false}, {"taskID", 1}}.dump()});
  rows_[0]->Receive->click();
  deliver();
  ASSERT_EQ(sent("task/receive").size(), 1u);
  EXPECT_EQ(sent("task/receive")[0], (json{{"userID", 7}, {"taskID", 1}}));
  EXPECT_EQ(tips_, std::vector<std::string>{"GETFREE 3"});
  EXPECT_EQ(window_->drawNumText->text(), "FREETIME 4");
  EXPECT_EQ(manager_->taskTemplate[0].state, 2);
  EXPECT_FALSE(rows_[0]->Receive->interactable());

  // The button is closed by now, so the claim is made directly to reach the refused answer. It
  // must add neither a tip nor draws.
  window_->TaskReceive(1);
  deliver();
  EXPECT_EQ(tips_.size(), 1u) << "a refused claim shows nothing";
  EXPECT_EQ(manager_->freeDrawNum, 4);
}

TEST_F(WheelTasksTest, ASecondSetUpKeepsOneClaimAClick) {
  json state = StartUpState();
  state["taskTemplate"][1]["state"] = 1;
  start_up(state);
  // Setting up the same rows again must not leave two click handlers on a button, or one click
  // would send two claims.
  start_up(state);
  rows_[1]->Receive->click();
  deliver();
  EXPECT_EQ(sent("task/receive").size(), 1u);
}

TEST_F(WheelTasksTest, AnUnknownIconAndAGoalOf0AreLoggedOnceAndShowNothingDone) {
  json state = StartUpState();
  state["taskTemplate"][0]["icon"] = "TaskMystery";
  state["taskTemplate"][0]["goalNum"] = 0;
  start_up(state);
  // Each of the two faults is logged at the first set-up and not again at the second, which makes
  // two errors in all rather than four.
  start_up(state);
  EXPECT_EQ(rows_[0]->Title->picture(), "");
  EXPECT_EQ(rows_[0]->ProgressText->text(), "2/0");
  // A goal of 0 must not be divided by: the text shows "2/0" as received, and the bar stays empty.
  EXPECT_FLOAT_EQ(rows_[0]->Progress->fill_amount(), 0.0f);
  EXPECT_EQ(log_.error_count(), 2u);
  EXPECT_TRUE(log_.has_error("TaskMystery"));
  EXPECT_TRUE(log_.has_error("the goal 0"));
}

TEST_F(WheelTasksTest, RepliesForTasksNotListedChangeNothing) {
  start_up();
  // Task 9 is in no row, and the next message grants a claim for task 0, which is not listed
  // either. Both listed tasks must stay in state 0.
  feed("PhoneWheelGCData_Draw_Update_Task", json{{"taskID", 9}, {"finishNum", 1}, {"state", 1}}.dump());
  feed("PhoneWheelGCData_Task_Receive", json{{"result", true}, {"taskID", 0}, {"freeDrawNum", 1}}.dump());
  EXPECT_EQ(manager_->taskTemplate[0].state, 0);
  EXPECT_EQ(manager_->taskTemplate[1].state, 0);
  EXPECT_TRUE(log_.has_error("task 9"));
}

}  // namespace
