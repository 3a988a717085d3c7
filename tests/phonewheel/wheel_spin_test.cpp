// A draw: the start click's three cases, the spin's timing, and the landing on the slot of the
// draw's own reply, or on the no-prize slot without one.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "phonewheel/wheel_fixture.h"

namespace {

using phonewheel_test::DrawReply;
using phonewheel_test::json;
using phonewheel_test::StartUpState;

class WheelSpinTest : public phonewheel_test::WheelFixture {
 protected:
  /// The start-up state with `free` free and `paid` paid draws.
  void start_with(int free, int paid) {
    // Both counts are overwritten because together they choose the case: a free draw, a draw paid
    // for with a video, or none.
    json state = StartUpState();
    state["freeDrawNum"] = free;
    state["surplusDrawNum"] = paid;
    start_up(state);
  }
  /// The highlighted slots.
  std::vector<int> highlighted() const {
    std::vector<int> on;
    for (std::size_t i = 0; i < slots_.size(); ++i)
      if (slots_[i]->Selected()) on.push_back(static_cast<int>(i));
    return on;
  }
  // A failed ASSERT leaves this helper but not the test that called it, so the checks after land()
  // still run and may fail as well.
  void land() {
    ASSERT_TRUE(run_until([this] { return landed(); }, 30.0)) << "the spin never landed";
  }
};

// Two paid draws are left too, yet the free one goes first and without a video. The request's type
// is 1 for a free draw and 0 for a paid one.
TEST_F(WheelSpinTest, AFreeDrawIsSentAtOnce) {
  start_with(1, 2);
  window_->StartWheel->click();
  deliver();
  ASSERT_EQ(sent("draw/trigger").size(), 1u);
  EXPECT_EQ(sent("draw/trigger")[0], (json{{"userID", 7}, {"type", 1}}));
  EXPECT_TRUE(videos_.empty());
}

TEST_F(WheelSpinTest, WithoutAnyDrawLeftTheClickOnlySaysSo) {
  start_with(0, 0);
  window_->StartWheel->click();
  // Delivering before the check gives a wrongly queued request the chance to show up.
  deliver();
  EXPECT_TRUE(sent("draw/trigger").empty());
  EXPECT_EQ(tips_, std::vector<std::string>{"TURN"});
  EXPECT_FALSE(window_->spinning());
}

TEST_F(WheelSpinTest, APaidDrawIsSentOnceItsVideoWasClosed) {
  start_with(0, 2);
  window_->StartWheel->click();
  deliver();
  EXPECT_EQ(videos_, std::vector<std::string>{"PhoneWheelDraw"});
  EXPECT_TRUE(sent("draw/trigger").empty()) << "drawn before the video was watched";
  // Calling the stored callback plays the part of the video being closed; the request may go out
  // from then on.
  video_closed_.at(0)();
  deliver();
  ASSERT_EQ(sent("draw/trigger").size(), 1u);
  EXPECT_EQ(sent("draw/trigger")[0]["type"], 0);
}

TEST_F(WheelSpinTest, TapsWhileThePaidDrawsVideoPlaysAreOneDraw) {
  start_with(0, 2);
  window_->StartWheel->click();
  // The direct call goes past the disabled button, so the window itself has to refuse a second
  // start while the video plays.
  window_->OnStartWheel();
  EXPECT_FALSE(window_->StartWheel->interactable()) << "start stays open while the video plays";
  ASSERT_EQ(videos_.size(), 1u);
  video_closed_[0]();
  // The closing callback is run twice on purpose: a repeated report must not send a second draw.
  video_closed_[0]();
  deliver();
  EXPECT_EQ(sent("draw/trigger").size(), 1u);
}

TEST_F(WheelSpinTest, AVideoThatCannotBeShownGivesTheStartButtonBack) {
  start_with(0, 2);
  window_->StartWheel->click();
  // A failed video must undo what the click did, or the button would stay closed with no spin to
  // reopen it.
  video_failed_.at(0)();
  deliver();
  EXPECT_TRUE(sent("draw/trigger").empty());
  EXPECT_TRUE(window_->StartWheel->interactable());
  EXPECT_FALSE(window_->spinning());
}

TEST_F(WheelSpinTest, ItLandsOnTheSlotOfItsReply) {
  struct Case {
    int areaID;
    int fragments;
    int slot;
    const char* tip;
    const char* counts;
  };
  // Areas count from 1 and slots from 0, so area 8 is slot 7 and area 3 is slot 2. The start-up
  // state holds 40 fragments: a reply of 40 wins nothing and gives "THANKS", while 45 is a gain of
  // 5 and gives "CONGRATS Phone 5".
  for (const Case c : {Case{8, 40, 7, "THANKS", "40/100"}, Case{3, 45, 2, "CONGRATS Phone 5", "45/100"}}) {
    start_with(1, 2);
    tips_.clear();
    // DrawReply takes the free draws, the paid draws, the fragments and the area. Here the free
    // draw is used up and two paid ones remain, so the label changes to "TURNWATCH".
    draw_answered(DrawReply(0, 2, c.fragments, c.areaID));
    land();
    EXPECT_EQ(window_->lastLandedIndex, c.slot) << c.areaID;
    EXPECT_EQ(tips_, std::vector<std::string>{c.tip}) << c.areaID;
    EXPECT_EQ(window_->rewardNumText->text(), c.counts) << c.areaID;
    EXPECT_FLOAT_EQ(window_->Progress->fill_amount(), c.fragments / 100.0f) << c.areaID;
    EXPECT_EQ(window_->drawNumText->text(), "TURNWATCH") << c.areaID;
  }
}

TEST_F(WheelSpinTest, TheStartButtonIsClosedFromTheClickToTheLanding) {
  start_with(2, 0);
  draw_answered(DrawReply(1, 0, 40, 8));
  bool openMidSpin = false;
  while (!landed()) {
    // The button is read before the click in each frame, so an opening during the spin is noticed
    // even if that click would close it again.
    openMidSpin = openMidSpin || window_->StartWheel->interactable();
    window_->StartWheel->click();
    frame();
  }
  EXPECT_FALSE(openMidSpin);
  EXPECT_TRUE(window_->StartWheel->interactable());
  EXPECT_EQ(sent("draw/trigger").size(), 1u);
}

TEST_F(WheelSpinTest, ASpinNeverLandsBefore4Point8Seconds) {
  // The least time must hold for near and far slots alike, so several areas are tried, each from a
  // fresh start-up state with one free draw.
  for (const int areaID : {1, 2, 5, 8}) {
    start_with(1, 0);
    const double clicked = clock_.time();
    draw_answered(DrawReply(0, 0, 40, areaID));
    land();
    // The small tolerance absorbs the rounding from adding up frame times.
    EXPECT_GE(clock_.time() - clicked, 4.8 - 1e-6) << "area " << areaID;
  }
}

TEST_F(WheelSpinTest, TheNextSpinStartsAfterTheLastLandedSlot) {
  start_with(2, 0);
  draw_answered(DrawReply(1, 0, 45, 3));
  land();
  EXPECT_EQ(highlighted(), std::vector<int>{2});
  // No frame runs between this click and the check: the highlight must move from slot 2 to slot 3
  // at once.
  window_->StartWheel->click();
  EXPECT_EQ(highlighted(), std::vector<int>{3});
}

TEST_F(WheelSpinTest, WithoutAReplyOfItsOwnItLandsOnTheNoPrizeSlotWithAFailureTip) {
  // The first draw lands on slot 2 with 45 fragments. That makes a leftover result visible: if the
  // second spin reused the old area it would land on 2 instead of 7.
  start_with(2, 0);
  draw_answered(DrawReply(1, 0, 45, 3));
  land();
  tips_.clear();
  const double clicked = clock_.time();
  // This answer holds no draw result, so the spin waits out kReplyWait, lands on slot 7 and leaves
  // the counts of the first reply untouched.
  draw_answered("TIP:busy");
  land();
  EXPECT_EQ(window_->lastLandedIndex, 7);
  EXPECT_EQ(tips_, std::vector<std::string>{"DRAWFAILED"});
  EXPECT_GE(clock_.time() - clicked, PhoneWheel::WheelWindow::kReplyWait);
  EXPECT_EQ(manager_->freeDrawNum, 1);
  EXPECT_EQ(manager_->rewardNum, 45);
  EXPECT_EQ(window_->rewardNumText->text(), "45/100");
}

TEST_F(WheelSpinTest, ALateReplyCountsButIsNoLaterSpinsSlot) {
  start_with(2, 0);
  // The reply is held back until release(), so this spin has to land without it and the counts
  // stay at 40.
  hold();
  reply("draw/trigger", DrawReply(1, 0, 45, 3));
  window_->StartWheel->click();
  land();
  EXPECT_EQ(window_->lastLandedIndex, 7);
  EXPECT_EQ(manager_->rewardNum, 40) << "counts changed without a reply";
  release();
  deliver();
  EXPECT_EQ(manager_->rewardNum, 45) << "the server's counts hold";
  EXPECT_EQ(window_->rewardNumText->text(), "45/100");

  tips_.clear();
  // The late reply named area 3. This spin gets no result of its own, so landing on slot 2 would
  // mean it had picked up the old area.
  draw_answered("TIP:busy");
  land();
  EXPECT_EQ(window_->lastLandedIndex, 7);
  EXPECT_EQ(tips_, std::vector<std::string>{"DRAWFAILED"});
}

TEST_F(WheelSpinTest, AnAreaOutsideTheSlotsLandsOnTheNoPrizeSlotLoggedOnce) {
  start_with(3, 0);
  // Less one, these areas give the indexes -1, 8 and -6, all outside slots 0 to 7. A reply did
  // arrive, so the tip is "THANKS" and not "DRAWFAILED".
  for (const int areaID : {0, 9, -5}) {
    tips_.clear();
    draw_answered(DrawReply(2, 0, 40, areaID));
    land();
    EXPECT_EQ(window_->lastLandedIndex, 7) << areaID;
    EXPECT_EQ(tips_, std::vector<std::string>{"THANKS"}) << areaID;
  }
  // The start-up ran once and three bad areas followed, so one line shows that the error is not
  // repeated for every draw.
  int logged = 0;
  for (const std::string& line : log_.lines(engine::LogType::Error))
    logged += line.find("area") != std::string::npos;
  EXPECT_EQ(logged, 1);
}

}  // namespace
