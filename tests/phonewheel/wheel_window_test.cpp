// The window's set-up from the start-up state, its opening and closing, the counts and the
// sign-in strip, and start-up states that do not fit the widgets.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "phonewheel/wheel_fixture.h"

namespace {

using phonewheel_test::json;
using phonewheel_test::StartUpState;

class WheelWindowTest : public phonewheel_test::WheelFixture {
 protected:
  /// How many error lines mention `part`.
  int errors_about(const std::string& part) const {
    // find() gives npos when the text is absent, so each comparison adds 1 for a line that
    // mentions it and 0 for one that does not.
    int count = 0;
    for (const std::string& line : log_.lines(engine::LogType::Error))
      count += line.find(part) != std::string::npos;
    return count;
  }
};

TEST_F(WheelWindowTest, TheStartUpStateFillsTheWindow) {
  start_up();
  EXPECT_EQ(window_->PhoneModel->text(), "Phone");
  EXPECT_EQ(window_->drawNumText->text(), "FREETIME 1");
  EXPECT_EQ(window_->surplusDrawNumText->text(), "TURNFREETIME 2");
  EXPECT_EQ(window_->rewardNumText->text(), "40/100");
  // 40 of the 100 fragments fill the bar to 0.4, matching the text "40/100".
  EXPECT_FLOAT_EQ(window_->Progress->fill_amount(), 0.4f);
  EXPECT_EQ(slots_[0]->describe->text(), "S1");
  EXPECT_EQ(slots_[0]->Item->picture(), "UI/Wheel/Plain");
  EXPECT_EQ(slots_[1]->Item->picture(), "UI/Wheel/Bonus_en") << "a bonus slot in English";
  EXPECT_EQ(days_[4]->Title->text(), "SIGNDAY 5");
  EXPECT_EQ(days_[4]->Describe->text(), "FRAGMENT Phone 50");
  // The plain start-up state fits the widgets, so an error logged here means a false alarm; the
  // misfit tests count on that when they expect exactly one.
  EXPECT_EQ(log_.error_count(), 0u);
}

TEST_F(WheelWindowTest, TheSignInStripForDay3) {
  start_up();
  for (int day = 0; day < 7; ++day) {
    // Comparing two truth values checks both directions: days 1 and 2 must read "RECEIVED", and
    // the other days must not.
    EXPECT_EQ(days_[day]->Describe->text() == "RECEIVED", day < 2) << "day " << day + 1;
    EXPECT_EQ(days_[day]->Select->enabled(), day == 2) << "day " << day + 1;
  }
  EXPECT_EQ(days_[2]->Describe->text(), "FRAGMENT Phone 30");
  EXPECT_TRUE(window_->SignBtn->interactable());

  // The reply raises the fragments from 40 to 70, which agrees with the 30 that day 3 promised and
  // the tip names.
  reply("draw/sign", json{{"totalSignCount", 3}, {"isSign", true}, {"rewardNum", 70}}.dump());
  window_->SignBtn->click();
  deliver();
  ASSERT_EQ(sent("draw/sign").size(), 1u);
  EXPECT_EQ(sent("draw/sign")[0], (json{{"userID", 7}}));
  EXPECT_EQ(days_[2]->Describe->text(), "RECEIVED");
  EXPECT_FALSE(window_->SignBtn->interactable());
  EXPECT_EQ(tips_, std::vector<std::string>{"CONGRATS Phone 30"});
  EXPECT_EQ(window_->rewardNumText->text(), "70/100");
}

TEST_F(WheelWindowTest, SigningInTwiceADayIsSaidAndNotSent) {
  json state = StartUpState();
  state["isSign"] = true;
  start_up(state);
  // The handler is called directly, so it has to check for itself that today is already signed,
  // whatever the button's state.
  window_->OnSign();
  deliver();
  EXPECT_TRUE(sent("draw/sign").empty());
  EXPECT_EQ(tips_, std::vector<std::string>{"SIGNED"});
}

TEST_F(WheelWindowTest, OpeningAndClosing) {
  start_up();
  manager_->WheelBtn->click();
  EXPECT_TRUE(window_->windowOpen);
  EXPECT_FALSE(window_->getCashBtn->active_self());
  // The window grows and fades in over several frames, so scale and alpha are read after 0.3 s.
  run_for(0.3);
  EXPECT_FLOAT_EQ(window_->WheelWindowObj->transform().local_scale().x, 1.0f);
  EXPECT_FLOAT_EQ(window_->WheelWindowObj->get_component<engine::CanvasGroup>()->alpha(), 1.0f);

  window_->blackWheeClose->click();
  run_for(0.3);
  EXPECT_FALSE(window_->windowOpen);
  EXPECT_TRUE(window_->getCashBtn->active_self());
  // A closed window is recognised by scale 0 and alpha 0, and the cash button hidden at opening is
  // back.
  EXPECT_FLOAT_EQ(window_->WheelWindowObj->transform().local_scale().x, 0.0f);
  EXPECT_FLOAT_EQ(window_->WheelWindowObj->get_component<engine::CanvasGroup>()->alpha(), 0.0f);
}

TEST_F(WheelWindowTest, HidingTakesTheButtonAndTheWindowAway) {
  start_up();
  manager_->WheelBtn->click();
  manager_->Hide();
  EXPECT_FALSE(manager_->WheelBtn->game_object().active_self());
  // The flag must drop as soon as Hide() is called; the shrinking to scale 0 is given time
  // afterwards.
  EXPECT_FALSE(window_->windowOpen);
  run_for(0.3);
  EXPECT_FLOAT_EQ(window_->WheelWindowObj->transform().local_scale().x, 0.0f);
}

// One start-up state that does not fit: change edits the JSON in place, and logged is a part of
// the error line it must cause. The name becomes part of the test's name, where gtest allows
// letters, digits and underscores.
struct Misfit {
  const char* name;
  void (*change)(json&);
  const char* logged;
};

class WheelWindowMisfitTest : public WheelWindowTest, public ::testing::WithParamInterface<Misfit> {};

// The same state is set up twice and must log once. The second check compares the total, so the
// misfit may not set off other errors on the way.
TEST_P(WheelWindowMisfitTest, IsShownAsFarAsItGoesAndLoggedOnce) {
  json state = StartUpState();
  GetParam().change(state);
  start_up(state);
  start_up(state);
  EXPECT_EQ(errors_about(GetParam().logged), 1);
  EXPECT_EQ(log_.error_count(), 1u);
}

// Erasing by index removes one entry, so eight slots become seven, while erasing by key removes
// the whole list and leaves none. Day 9 lies past the seven days of the strip, and the copied task
// makes three for two rows.
INSTANTIATE_TEST_SUITE_P(
    Cases, WheelWindowMisfitTest,
    ::testing::Values(
        Misfit{"FewerSlots", [](json& s) { s["drawTemplate"].erase(5); }, "7 slots for 8"},
        Misfit{"FewerDays", [](json& s) { s["signTemplate"].erase(3); }, "6 sign-in days for 7"},
        Misfit{"NoSlots", [](json& s) { s.erase("drawTemplate"); }, "0 slots for 8"},
        Misfit{"NoDays", [](json& s) { s.erase("signTemplate"); }, "0 sign-in days"},
        Misfit{"ADayPastTheStrip", [](json& s) { s["totalSignCount"] = 9; }, "sign-in day 9"},
        Misfit{"MoreTasksThanRows", [](json& s) { s["taskTemplate"].push_back(s["taskTemplate"][0]); },
               "3 tasks for 2 rows"}),
    [](const ::testing::TestParamInfo<Misfit>& info) { return std::string(info.param.name); });

TEST_F(WheelWindowTest, DaysAndRowsWithoutATemplateAreHidden) {
  json state = StartUpState();
  // Removing index 6 leaves templates for days 1 to 6, so day 7 alone is hidden from the strip.
  // Without a task list no row has anything to show, so all of them go.
  state["signTemplate"].erase(6);
  state.erase("taskTemplate");
  start_up(state);
  EXPECT_FALSE(days_[6]->game_object().active_self());
  EXPECT_TRUE(days_[5]->game_object().active_self());
  for (const auto* row : rows_) EXPECT_FALSE(row->game_object().active_self());
}

}  // namespace
