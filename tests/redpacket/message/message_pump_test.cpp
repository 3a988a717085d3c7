/*
 * Drives look-ad and cash-trigger exchanges through the message pump and checks what becomes of
 * their replies. A test sets the server's reply, sends a request with a handler tied to an owner,
 * settles so that the reply lands in the network manager's queue, then calls PumpMessage, which
 * takes one reply off it. Settling has to come before the pump, or the queue may still be empty.
 * Results are read from handled_, the fixture's tips_ and log_, and the session's state.
 */
#include "redpacket/message/message_pump.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "redpacket/message/cg_records.h"
#include "redpacket/message/message_fixture.h"
#include "redpacket/net/network_manager.h"

namespace {

using namespace kavo;

class MessagePumpTest : public redpacket_test::MessageFixture {
 protected:
  void SetUp() override { RedPacketSession::Instance().playerId = 7; }

  // Sends a look-ad whose reply is `text`, its handler noting each reply.
  void look_ad(const std::string& text) {
    reply("look/ad/v2", text);
    CGLookAd(-1).SendMessage(5000).AddMessageEvent(owner_->life(), [this](const GCBase& reply) {
      handled_.push_back(dynamic_cast<const GCLookAd&>(reply).hasRedPacket ? "packet" : "none");
    });
    settle();
  }

  // Behind a pointer so that a test can end the owner's life while a reply is still queued.
  std::unique_ptr<engine::Living> owner_ = std::make_unique<engine::Living>();
  std::vector<std::string> handled_;
};

TEST_F(MessagePumpTest, OneReplyIsHandledAFrame) {
  reply("look/ad/v2", R"({"hasRedPacket":true})");
  CGLookAd(-1).SendMessage(5000);
  // Added after both sends but before the first pump, so it runs for both replies, including the
  // one whose own send named no handler.
  CGLookAd(-1).SendMessage(5000).AddMessageEvent(owner_->life(),
                                                 [this](const GCBase&) { handled_.push_back("x"); });
  settle();
  ASSERT_TRUE(NetworkManager::HasBufferedMessage());
  PumpMessage();
  EXPECT_EQ(handled_.size(), 1u);
  PumpMessage();
  EXPECT_EQ(handled_.size(), 2u);
  PumpMessage();
  EXPECT_EQ(handled_.size(), 2u);
}

TEST_F(MessagePumpTest, TheReplyIsReadAsItsRecord) {
  look_ad(R"({"hasRedPacket":true,"unknown":[1]})");
  PumpMessage();
  // An absent key reads as false. This second call adds a handler again, yet each reply yields one
  // entry; if handlers piled up, the list would hold three.
  look_ad(R"({})");
  PumpMessage();
  EXPECT_EQ(handled_, (std::vector<std::string>{"packet", "none"}));
}

TEST_F(MessagePumpTest, ANoticeIsShownAsATipAndNoHandlerRuns) {
  struct Case {
    const char* reply;
    std::vector<std::string> tips;
  };
  // The marker and the one character after it are cut off, so the ASCII and the full-width colon
  // both vanish; a bare marker leaves no text and shows no tip.
  const std::vector<Case> cases = {
      {"TIPS:今天的红包已领完", {"今天的红包已领完"}},
      {"TIPS", {}},
      {"TIPS：满100元可提现", {"满100元可提现"}},
  };
  for (const Case& c : cases) {
    tips_.clear();
    look_ad(c.reply);
    PumpMessage();
    EXPECT_EQ(tips_, c.tips) << c.reply;
    EXPECT_TRUE(handled_.empty()) << c.reply;
    EXPECT_EQ(log_.error_count(), 0u) << c.reply;
  }
}

TEST_F(MessagePumpTest, AJsonReplyHoldingTheMarkerInAStringIsAReply) {
  reply("cash/trigger/v2", R"({"isCash":false,"surplusCash":12.5,"TIP":"TIPS: balance below the limit"})");
  std::string tip;
  CGCashTrigger("a", "p", "n").SendMessage(5000).AddMessageEvent(owner_->life(), [&tip](const GCBase& reply) {
    tip = dynamic_cast<const GCCashTrigger&>(reply).TIP;
  });
  settle();
  PumpMessage();
  EXPECT_EQ(tip, "TIPS: balance below the limit");
  EXPECT_TRUE(tips_.empty());
}

TEST_F(MessagePumpTest, AHandlerWhoseOwnerIsGoneIsNotCalled) {
  reply("look/ad/v2", R"({"hasRedPacket":true})");
  CGLookAd(-1).SendMessage(5000).AddMessageEvent(owner_->life(),
                                                 [this](const GCBase&) { handled_.push_back("x"); });
  settle();
  // The reply is already queued when its owner goes, so the owner's life is checked at the pump;
  // the message is used up all the same.
  owner_.reset();
  PumpMessage();
  EXPECT_TRUE(handled_.empty());
  EXPECT_FALSE(NetworkManager::HasBufferedMessage());
}

TEST_F(MessagePumpTest, UnreadableRepliesAndFailingHandlersAreLoggedAndDropped) {
  struct Case {
    const char* reply;
    const char* error;
  };
  // The first text has the marker, though not at its start, so it is parsed as JSON and fails. The
  // last is a well-formed reply whose handler throws.
  const std::vector<Case> cases = {
      {"提示 TIPS", "parse error"},
      {R"({"hasRedPacket":"yes"})", R"(key "hasRedPacket" must be true or false)"},
      {R"([true])", "the text must be an object"},
      {R"({"hasRedPacket":false})", "handler broke"},
  };
  for (const Case& c : cases) {
    test_support::LogCapture log;
    reply("look/ad/v2", c.reply);
    CGLookAd(-1).SendMessage(5000).AddMessageEvent(
        owner_->life(), [](const GCBase&) { throw std::runtime_error("handler broke"); });
    settle();
    PumpMessage();
    const std::vector<std::string> errors = log.lines(engine::LogType::Error);
    ASSERT_EQ(errors.size(), 2u) << c.reply;
    EXPECT_EQ(errors[0], "捕获到消息错误,类型为:kavo.GCLookAd");
    EXPECT_NE(errors[1].find(c.error), std::string::npos) << errors[1];
    EXPECT_EQ(errors[1].find("configuration"), std::string::npos) << errors[1];
    EXPECT_TRUE(tips_.empty());
  }
}

TEST_F(MessagePumpTest, NothingIsHandledBeforeTheSessionIsInitialised) {
  // The pump then leaves the reply in the queue instead of dropping it.
  RedPacketSession::Instance().isInit = false;
  look_ad(R"({"hasRedPacket":true})");
  PumpMessage();
  EXPECT_TRUE(handled_.empty());
  EXPECT_TRUE(NetworkManager::HasBufferedMessage());
}

TEST_F(MessagePumpTest, AReplyNotHandedToAHandlerEndsItsExchangeUnanswered) {
  std::vector<std::string> unanswered;
  RedPacketSession::Instance().onUnanswered = [&unanswered](const std::string& type) {
    unanswered.push_back(type);
  };
  for (const char* text : {"TIPS:稍后再试", "not json", R"({"hasRedPacket":true})"}) {
    look_ad(text);
    // Arrival in the queue does not end the exchange; the pump does, whichever way the reply turns
    // out.
    EXPECT_TRUE(RedPacketSession::Instance().IsOutstanding("kavo.GCLookAd")) << text;
    PumpMessage();
    EXPECT_FALSE(RedPacketSession::Instance().IsOutstanding("kavo.GCLookAd")) << text;
  }
  // Two entries for three replies: the notice and the unreadable text reached no handler, the
  // third did.
  EXPECT_EQ(unanswered, (std::vector<std::string>{"kavo.GCLookAd", "kavo.GCLookAd"}));
  EXPECT_EQ(handled_, std::vector<std::string>{"packet"});
}

TEST_F(MessagePumpTest, TheDebugSwitchLogsTheTypeAndTheText) {
  RedPacketSession::Instance().debugOn = true;
  look_ad(R"({"hasRedPacket":true})");
  PumpMessage();
  EXPECT_TRUE(log_.has(engine::LogType::Message, "收到服务器消息kavo.GCLookAd"));
  EXPECT_TRUE(log_.has(engine::LogType::Message, R"(收到服务器消息{"hasRedPacket":true})"));
}

}  // namespace
