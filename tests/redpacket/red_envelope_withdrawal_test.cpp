/*
 * Covers the way from the withdraw button to the stored record: opening the form, checking its
 * fields, sending the request, and handling acceptance, refusal or failure. Scripted replies must
 * be set before the call that triggers them, and deliver() has to run before results are checked.
 * The isHaveSub flag is the shared state to watch, since it blocks a second submit while one is
 * under way and has to be released however the exchange ends. The last tests cover the withdrawal
 * record, which is replaced as a whole or not at all.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "redpacket/manager_fixture.h"

namespace {

using namespace kavo;

class RedEnvelopeWithdrawalTest : public redpacket_test::ManagerFixture {
 protected:
  // Logs in with the given balance, player id 1024 and a limit of 100. Later expectations rely on
  // both numbers: order ids end in 1024 and tips count up to 100.
  void login_with(float balance) {
    reply("login/v2", R"({"id":1024,"sumCash":)" + std::to_string(balance) + R"(,"cashLimit":100})");
    init_and_login();
  }
  void submit() {
    manager_->OnSubInfoHandle();
    deliver();
  }
  // Searches from the newest request backwards, so after several submits it returns the latest
  // one. The last four bytes of the body follow the JSON and are cut off before parsing; without a
  // withdrawal the result is a null JSON value.
  nlohmann::json last_withdrawal() {
    const std::vector<httplib::Request> requests = seen();
    for (auto request = requests.rbegin(); request != requests.rend(); ++request)
      if (request->path == "/rp/cash/trigger/v2")
        return nlohmann::json::parse(request->body.substr(0, request->body.size() - 4));
    return nullptr;
  }
  static constexpr const char* kAccepted =
      R"({"isCash":true,"surplusCash":0,"uuid":"0123456789abcdef","TIP":""})";
};

TEST_F(RedEnvelopeWithdrawalTest, TheWithdrawButtonOpensTheFormFromTheLimitOn) {
  struct Case {
    float balance;
    const char* tip;
    bool form;
  };
  // 100 meets the limit exactly and must open the form; 99.5 is 0.50 short and must give the tip
  // instead.
  const std::vector<Case> cases = {
      {100.0f, "当前可提现", true}, {99.5f, "再赚0.50元即可以提现", false}, {120.0f, "当前可提现", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.balance);
    manager_->SetPlayerMoney(c.balance, false);
    // Without a login the button opens the form whatever the balance, which would spoil the 99.5
    // case.
    manager_->isLoginSuccess = true;
    EXPECT_EQ(text(manager_->haveOpenCashTips), c.tip);
    EXPECT_FLOAT_EQ(manager_->haveOpenGetCashImg->color().a, c.form ? 1.0f : 180.0f / 255.0f);
    manager_->OpenCashTips();
    EXPECT_EQ(shown(manager_->fillInfo), c.form);
    EXPECT_EQ(shown(manager_->cashTips), !c.form);
    // Both windows are closed, whichever one opened, so the next case starts with neither on
    // screen.
    manager_->CloseInfo();
    manager_->CloseCashTips();
    run(0.3);
  }
}

TEST_F(RedEnvelopeWithdrawalTest, NotLoggedInTheWithdrawButtonOpensTheForm) {
  manager_->SetPlayerMoney(1.0f, false);
  manager_->OpenCashTips();
  EXPECT_TRUE(shown(manager_->fillInfo));
}

TEST_F(RedEnvelopeWithdrawalTest, TheFormChecksItsFieldsInOrder) {
  login_with(100.0f);
  struct Case {
    const char* name;
    const char* account;
    const char* phone;
    const char* tip;
  };
  // Each row spoils exactly one field, so the tip shows which check fired. The phone numbers with
  // 10 and 12 digits lie on either side of the accepted length of 11.
  const std::vector<Case> cases = {
      {"", "a@b.cn", "13800000000", "请输入姓名"},
      {"张三", "", "13800000000", "请输入支付宝账号"},
      {"张三", "a@b.cn", "", "请输入手机号"},
      {"张三", "a@b.cn", "1380000000", "请输入正确的手机号"},
      {"张三", "a@b.cn", "138000000001", "请输入正确的手机号"},
  };
  for (const Case& c : cases) {
    tips_.clear();
    fill(c.name, c.account, c.phone);
    submit();
    EXPECT_EQ(tips_, std::vector<std::string>{c.tip}) << c.phone;
  }
  // A failed check stops before the network and leaves the form unlocked.
  EXPECT_EQ(sent("cash/trigger/v2"), 0);
  EXPECT_FALSE(manager_->isHaveSub);
}

TEST_F(RedEnvelopeWithdrawalTest, OverseasThePhoneIsReplacedAndTheRequestSent) {
  config_.isAbroad = true;
  login_with(100.0f);
  // This phone has 10 digits and would be refused at home; overseas a fixed number overwrites it
  // in the input before the request is built.
  fill("Ann", "ann@example.com", "1380000000");
  reply("cash/trigger/v2", kAccepted);
  submit();
  EXPECT_EQ(manager_->phoneInput->text(), "12345678910");
  EXPECT_EQ(last_withdrawal()["phoneNumber"], "12345678910");
  EXPECT_TRUE(tips_.empty());
}

TEST_F(RedEnvelopeWithdrawalTest, ADoubleSubmitSendsOneRequestForTheLimitShown) {
  login_with(100.0f);
  fill("张三", "a@b.cn", "13800000000");
  reply("cash/trigger/v2", kAccepted);
  manager_->OnSubInfoHandle();
  // Nothing was delivered since the first call, so its request is still open and this one is
  // dropped.
  manager_->OnSubInfoHandle();
  deliver();
  EXPECT_EQ(sent("cash/trigger/v2"), 1);
  EXPECT_FLOAT_EQ(last_withdrawal()["cashNum"].get<float>(), 100.0f) << "the form's amount, not 30";
  EXPECT_EQ(text(manager_->fillInfoCashTips), "提现金额：100元");
}

TEST_F(RedEnvelopeWithdrawalTest, AnAcceptedWithdrawalOfEverythingLeavesZero) {
  login_with(100.0f);
  fill("张三", "a@b.cn", "13800000000");
  reply("cash/trigger/v2", kAccepted);
  submit();
  // The new balance is the reply's surplusCash of 0, so the tip asks for the full 100.00 again.
  EXPECT_FLOAT_EQ(manager_->GetPlayerMoney(), 0.0f);
  EXPECT_EQ(text(manager_->haveOpenCashTips), "再赚100.00元即可以提现");
  EXPECT_TRUE(shown(manager_->SubInfo));
  EXPECT_EQ(text(manager_->acountText), "a@b.cn（已绑定）");
  // The first eight characters of the uuid, "01234567", followed by the player id 1024.
  EXPECT_EQ(text(manager_->idText), "012345671024");
  EXPECT_EQ(text(manager_->haveOpenTitle), "恭喜获得");
}

TEST_F(RedEnvelopeWithdrawalTest, ARefusedWithdrawalShowsItsTipAndKeepsTheBalance) {
  login_with(100.0f);
  fill("张三", "a@b.cn", "13800000000");
  // surplusCash is 0 here as well, so a balance that stays at 100 proves the field is ignored on a
  // refusal.
  reply("cash/trigger/v2", R"({"isCash":false,"surplusCash":0,"uuid":"","TIP":"今日已提现"})");
  submit();
  EXPECT_FLOAT_EQ(manager_->GetPlayerMoney(), 100.0f);
  EXPECT_EQ(tips_, std::vector<std::string>{"今日已提现"});
  EXPECT_FALSE(shown(manager_->SubInfo));
}

TEST_F(RedEnvelopeWithdrawalTest, AnExchangeEndingWithoutAHandledReplyReleasesTheForm) {
  login_with(100.0f);
  fill("张三", "a@b.cn", "13800000000");
  struct Case {
    const char* name;
    const char* reply;
  };
  // A network failure runs the error hook; the others only end the exchange.
  const std::vector<Case> cases = {{"empty reply", ""}, {"notice", "TIPS:提现太频繁"}, {"not JSON", "oops"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reply("cash/trigger/v2", c.reply);
    const int before = sent("cash/trigger/v2");
    submit();
    EXPECT_FALSE(manager_->isHaveSub);
    submit();
    // The second submit only goes out if the first one released the form, hence two more requests
    // per case.
    EXPECT_EQ(sent("cash/trigger/v2"), before + 2) << "the form can be sent again";
  }
  const net_test::RefusingPort refusing;
  RedPacketSession::Instance().url = "http://127.0.0.1:" + std::to_string(refusing.port()) + "/rp";
  tips_.clear();
  submit();
  EXPECT_FALSE(manager_->isHaveSub);
  EXPECT_EQ(tips_.front(), "网络连接失败!");
  // Now the server answers, but on a path it does not know, so the failure is a status and not a
  // lost connection.
  RedPacketSession::Instance().url = server_.url("/rp") + "/nowhere";
  submit();
  EXPECT_FALSE(manager_->isHaveSub) << "a status other than 200";
}

TEST_F(RedEnvelopeWithdrawalTest, TheRecordIsTakenOnlyWhole) {
  reply("cash/record/v2", R"({"uuid":"abc","cashNum":30,"createTime":"1766620800000"})");
  login_with(10.0f);
  ASSERT_TRUE(manager_->lastCashRecord);
  EXPECT_EQ(manager_->lastCashRecord->cashID, "abc1024") << "a short uuid is shown whole";
  // The time stamp is midnight UTC in milliseconds, shown at UTC+8 with no leading zero in the
  // hour.
  EXPECT_EQ(manager_->lastCashRecord->cashDate, "2025/12/25 8:00:00");
  EXPECT_TRUE(shown(manager_->cashRecordBtn));
  manager_->OpenCashRecord();
  EXPECT_EQ(text(manager_->recordID), "订单号：abc1024");
  EXPECT_EQ(text(manager_->recordCashNum), "金额：30元") << "the amount withdrawn";
  // Empty, trailing letter, sign, exponent, a value beyond 64 bits, and the first millisecond of
  // the year 10000. The rest of each reply is valid, so keeping "abc1024" and 30 shows that no
  // part of it was taken over.
  for (const char* bad : {"", "12x", "-5", "1e3", "99999999999999999999", "253402300800000"}) {
    reply("cash/record/v2", std::string(R"({"uuid":"0123456789","cashNum":50,"createTime":")") + bad + "\"}");
    // Logging in again makes the manager fetch the record anew.
    manager_->SendLoginMsg();
    deliver();
    EXPECT_EQ(manager_->lastCashRecord->cashID, "abc1024") << bad;
    EXPECT_EQ(manager_->lastCashRecord->cashNum, 30) << bad;
    EXPECT_TRUE(log_.has_error("createTime")) << bad;
  }
}

// With no earlier record to fall back on, a bad time must leave none: the button stays hidden and
// opening the record shows nothing.
TEST_F(RedEnvelopeWithdrawalTest, ARecordWithABadTimeLeavesNoEmptyRecord) {
  reply("cash/record/v2", R"({"uuid":"0123456789","cashNum":30,"createTime":"soon"})");
  login_with(10.0f);
  EXPECT_FALSE(manager_->lastCashRecord);
  EXPECT_FALSE(shown(manager_->cashRecordBtn));
  manager_->OpenCashRecord();
  EXPECT_FALSE(shown(manager_->cashRecord));
}

}  // namespace
