// The rules popup, the exchange, the phone-won popup and the address form.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "phonewheel/wheel_fixture.h"

namespace {

using phonewheel_test::json;
using phonewheel_test::StartUpState;

class WheelPopupsTest : public phonewheel_test::WheelFixture {
 protected:
  // The rest of the start-up state stays as it is, so the fragment count alone decides whether an
  // exchange is possible.
  void start_with_fragments(int fragments) {
    json state = StartUpState();
    state["rewardNum"] = fragments;
    start_up(state);
  }
  // The order is name, phone number, address; the request carries them as "name", "phone" and
  // "address".
  void fill_form(const char* name, const char* number, const char* path) {
    window_->Name->set_text(name);
    window_->Number->set_text(number);
    window_->Path->set_text(path);
  }
};

TEST_F(WheelPopupsTest, TheRulesOpenAndClose) {
  start_up();
  window_->RuleBtn->click();
  // popupType is 5 for the rules, 4 for the won phone and -1 when no popup is open.
  EXPECT_EQ(window_->popupType, 5);
  EXPECT_TRUE(window_->popup->active_self());
  EXPECT_TRUE(window_->PhoneRule->active_self());
  // While the rules are open the general close button is shut, and they are closed with their own
  // button.
  EXPECT_FALSE(window_->closePopup->interactable());
  run_for(0.3);
  EXPECT_FLOAT_EQ(window_->PhoneRule->transform().local_scale().x, 1.0f);
  EXPECT_FALSE(window_->PhoneRule->get_component<engine::Image>()->raycast_target());
  window_->CloseRulePopup->click();
  EXPECT_EQ(window_->popupType, -1);
  EXPECT_FALSE(window_->popup->active_self());
  EXPECT_FALSE(window_->PhoneRule->active_self());
}

// With 40 fragments the tip names the full price of 100, not the 60 still missing.
TEST_F(WheelPopupsTest, ExchangingWithTooFewFragmentsSaysHowManyAreNeeded) {
  start_with_fragments(40);
  window_->ExchangePhoneButton->click();
  EXPECT_EQ(tips_, std::vector<std::string>{"FRAGMENTS 100"});
  EXPECT_EQ(window_->popupType, -1);
}

TEST_F(WheelPopupsTest, EnoughFragmentsLeadToTheFormAndOneSubmit) {
  start_with_fragments(100);
  window_->ExchangePhoneButton->click();
  EXPECT_EQ(window_->popupType, 4);
  EXPECT_TRUE(window_->PhoneRewardGet->active_self());
  window_->PhoneRewardGetButton->click();
  EXPECT_TRUE(window_->PhoneRewardCash->active_self());
  EXPECT_TRUE(window_->CashContent1->active_self());
  EXPECT_FALSE(window_->CashContent2->active_self());

  // An empty number is refused with a tip and the form stays usable. The single request counted
  // further down shows that this attempt sent nothing.
  fill_form("Li Lei", "", "Road 1");
  window_->PhoneRewardCashButton->click();
  EXPECT_EQ(tips_, std::vector<std::string>{"FORMATERROR"});
  fill_form("Li Lei", "13800000000", "Road 1");
  reply("exchange", "submitted");
  // The click and the direct call both come before deliver(), so the second submit meets a first
  // one that is still unanswered. One request may leave.
  window_->PhoneRewardCashButton->click();
  window_->SubmitAddressForm();
  deliver();
  ASSERT_EQ(sent("exchange").size(), 1u);
  EXPECT_EQ(sent("exchange")[0],
            (json{{"userID", 7}, {"address", "Road 1"}, {"phone", "13800000000"}, {"name", "Li Lei"}}));
  // The server's answer is shown as it came. The format error is still first in the list, hence
  // back().
  EXPECT_EQ(tips_.back(), "submitted");
  EXPECT_FALSE(window_->PhoneRewardCash->active_self());
  EXPECT_EQ(window_->popupType, -1);
}

}  // namespace
