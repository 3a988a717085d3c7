/*
 * Sends requests through the front end or the transport to a loopback server and checks what
 * reaches the queue, the handlers, the tips and the log. A typical test scripts a reply, sends a
 * request, calls settle to get the answer into the queue, and then calls frame to have one queued
 * reply handled. Tests of the transport alone stop after settle and drain the queue themselves.
 * Handlers live in a static table, so they are removed after each test.
 */
#include "phonewheel/net/phone_wheel_net_work_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/net/loopback_server.h"
#include "phonewheel/message/cg_records.h"
#include "phonewheel/net/phone_wheel_gc_handler.h"
#include "phonewheel/net/wheel_transport_fixture.h"

namespace {

using namespace PhoneWheel::Net;
using Bytes = std::vector<std::uint8_t>;

class PhoneWheelNetWorkManagerTest : public phonewheel_test::WheelTransportFixture {
 protected:
  // The registered handlers capture `this`, so they have to leave the static table while handled_
  // still exists. This body also runs before the base destructor settles the scene.
  ~PhoneWheelNetWorkManagerTest() override {
    for (const char* type : {"PhoneWheelGCData_Draw_Trigger", "PhoneWheelGCData_Draw_Info_List",
                             "PhoneWheelGCData_Draw_Sign", "PhoneWheelGCData_Exchange"})
      PhoneWheelGCHandler::RemoveHandler(type);
  }

  // Drains the queue and gives each message as "type: payload". A message taken here is gone, so a
  // later frame won't handle it, and each round of a loop starts with an empty queue.
  std::vector<std::string> queued() {
    std::vector<std::string> texts;
    while (auto message = base_->GetBufferedMessage())
      texts.push_back(message->Type() + ": " + std::string(message->Payload().begin(), message->Payload().end()));
    return texts;
  }

  // Registers a handler for draw replies that notes each areaID.
  void on_draw() {
    // The handler is tied to the life of owner_, so a test can switch it off by resetting that
    // pointer.
    PhoneWheelGCHandler::AddHandler("PhoneWheelGCData_Draw_Trigger", owner_->life(), [this](const PhoneWheelGCData& r) {
      handled_.push_back("area " + std::to_string(dynamic_cast<const PhoneWheelGCData_Draw_Trigger&>(r).areaID));
    });
  }

  // Sends a draw whose reply is `text` and lets it reach the queue.
  void draw_replied(const std::string& text) {
    // The reply is scripted before the request goes out, as the server may answer at once. The
    // message then waits in the queue until the test calls frame().
    reply("draw/trigger", text);
    front_->SendMessage(PhoneWheelCGData_Draw_Trigger(7, 1));
    settle();
  }

  // Held by pointer so that a test can end the owner's life while a reply is still queued.
  std::unique_ptr<engine::Living> owner_ = std::make_unique<engine::Living>();
  std::vector<std::string> handled_;
};

TEST_F(PhoneWheelNetWorkManagerTest, TheTypeNameGivesThePathAndTheReplyType) {
  struct Case {
    const char* request;
    const char* path;
    const char* reply;
  };
  // The part after the first underscore gives the path, in lower case and with slashes for
  // underscores: "PhoneWheelCGData_Draw_Update_Task" becomes "/draw/update/task". The reply type
  // is the same name with GC in place of CG. A name with nothing after the prefix gives an empty
  // path.
  const std::vector<Case> cases = {
      {"PhoneWheelCGData_Draw_Update_Task", "/draw/update/task", "PhoneWheelGCData_Draw_Update_Task"},
      {"PhoneWheelCGData_Draw_Info_List", "/draw/info/list", "PhoneWheelGCData_Draw_Info_List"},
      {"PhoneWheelCGData_Task_Receive", "/task/receive", "PhoneWheelGCData_Task_Receive"},
      {"PhoneWheelCGData_Exchange", "/exchange", "PhoneWheelGCData_Exchange"},
      {"PhoneWheelCGData_Turntable_Trigger", "/turntable/trigger", "PhoneWheelGCData_Turntable_Trigger"},
      {"PhoneWheelCGData_Notice", "/notice", "PhoneWheelGCData_Notice"},
      {"PhoneWheelCGData", "", "PhoneWheelGCData"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PhoneWheelNetWorkManager::RequestPath(c.request), c.path) << c.request;
    EXPECT_EQ(PhoneWheelNetWorkManager::ReplyTypeName(c.request), c.reply) << c.request;
  }
}

TEST_F(PhoneWheelNetWorkManagerTest, ARequestGoesToItsPathWithTheBodyAndNoHeaderOfOurOwn) {
  front_->SendMessage(PhoneWheelCGData_Draw_Update_Task(42, 1, 3));
  settle();

  // No reply is scripted, so this is the server's default text. It isn't JSON, but no frame has
  // run, so it has not been read as a record.
  EXPECT_EQ(queued(), std::vector<std::string>{"PhoneWheelGCData_Draw_Update_Task: reply to draw/update/task"});
  const auto requests = seen();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].path, "/rp/draw/update/task");
  // The zero bytes are built by count, because a string literal with "\0" in it would end at the
  // first one.
  EXPECT_EQ(requests[0].body, std::string(R"({"userID":42,"taskID":1,"finishNum":3})") + std::string(4, '\0'));
  for (const char* header : {"Content-Type", "gamePackage", "deviceudid"})
    EXPECT_FALSE(requests[0].has_header(header)) << header;
  EXPECT_EQ(hooks_, 0);
}

TEST_F(PhoneWheelNetWorkManagerTest, ABaseEndingInASlashGivesADoubleSlash) {
  // This second Init replaces the base address that the fixture set.
  front_->Init(server_.url("/rp/"));
  front_->SendMessage(PhoneWheelCGData_Draw_Trigger(7, 1));
  settle();
  const auto requests = seen();
  ASSERT_EQ(requests.size(), 1u);
  // The two parts are joined as they stand: "/rp/" and "/draw/trigger" give two slashes.
  EXPECT_EQ(requests[0].path, "/rp//draw/trigger");
}

TEST_F(PhoneWheelNetWorkManagerTest, TheBodyIsTheTextAndFourZeroBytes) {
  // Covers the empty text, text with multi-byte characters and one longer than 65535 bytes. Sizes
  // count bytes: the line with two Chinese characters has 17 bytes, so its body has 21.
  for (const std::string& json : {std::string(), std::string("{}"), std::string(R"({"name":"碎片"})"),
                                  std::string(70000, 'j')}) {
    const Bytes body =
        PhoneWheelBaseNetworkManager::RequestBody({reinterpret_cast<const std::uint8_t*>(json.data()), json.size()});
    ASSERT_EQ(body.size(), json.size() + 4);
    EXPECT_EQ(std::string(body.begin(), body.end() - 4), json);
    EXPECT_EQ(Bytes(body.end() - 4, body.end()), Bytes(4, 0));
  }
}

TEST_F(PhoneWheelNetWorkManagerTest, OutcomesWithoutAReplyQueueNothingAndOnlyFailuresRunTheHook) {
  struct Case {
    std::string url;
    int hooks;
    const char* logged;
  };
  const net_test::RefusingPort refusing;
  // An answer from the server, even an empty one or a 404, does not run the hook. A refused
  // connection and a reply that is too long both end with code -1 and do run it. 1048577 is one
  // byte over the limit of 1048576, which the next test shows to be accepted. A null log text
  // means that no line is looked for.
  const std::vector<Case> cases = {
      {server_.url("/rp/empty"), 0, nullptr},
      {server_.url("/rp/missing"), 0, "Handle Http Callback, code:404 content:"},
      {"http://127.0.0.1:" + std::to_string(refusing.port()) + "/rp", 1, "Handle Http Callback, code:-1 content:"},
      {server_.url("/rp/bytes/1048577"), 1, "Handle Http Callback, code:-1 content:"},
  };
  for (const Case& c : cases) {
    hooks_ = 0;
    // Calls the transport directly, since these addresses don't follow from a type name.
    base_->SendMessage(c.url, "PhoneWheelGCData_Draw_Sign", {}, PhoneWheelNetWorkManager::kTimeout);
    settle();
    EXPECT_TRUE(queued().empty()) << c.url;
    EXPECT_EQ(hooks_, c.hooks) << c.url;
    if (c.logged) {
      EXPECT_TRUE(log_.has(engine::LogType::Message, c.logged)) << c.url;
    }
  }
}

TEST_F(PhoneWheelNetWorkManagerTest, AReplyOfExactlyTheLimitIsTaken) {
  base_->SendMessage(server_.url("/rp/bytes/1048576"), "PhoneWheelGCData_Draw_Sign", {},
                     PhoneWheelNetWorkManager::kTimeout);
  settle();
  EXPECT_EQ(queued().size(), 1u);
  EXPECT_EQ(hooks_, 0);
}

TEST_F(PhoneWheelNetWorkManagerTest, EveryFailedRequestRunsTheHookOnceThroughTheFrontEnd) {
  const net_test::RefusingPort refusing;
  front_->Init("http://127.0.0.1:" + std::to_string(refusing.port()) + "/rp");
  for (int i = 0; i < 3; ++i) front_->SendMessage(PhoneWheelCGData_Draw_Sign(7));
  settle();
  // Failures are counted by the front end's own log line, one for each of the three sends, and not
  // by hooks_.
  std::size_t failures = 0;
  for (const std::string& line : log_.lines(engine::LogType::Message))
    if (line == "PhoneWheelNetWorkManager: a wheel request failed") ++failures;
  EXPECT_EQ(failures, 3u);
}

TEST_F(PhoneWheelNetWorkManagerTest, ANoticeIsNeverHandledNorShown) {
  // With a handler in place, an empty handled_ proves that the notice was held back and not just
  // unclaimed.
  on_draw();
  draw_replied("TIP:unknown user");
  frame();
  EXPECT_TRUE(handled_.empty());
  EXPECT_TRUE(tips_.empty());
  // The log text is joined without separators: "Error", the type, "Content", then the reply.
  EXPECT_TRUE(log_.has(engine::LogType::Message, "ErrorPhoneWheelGCData_Draw_TriggerContentTIP:unknown user"));
  EXPECT_EQ(log_.error_count(), 0u);
}

TEST_F(PhoneWheelNetWorkManagerTest, AJsonReplyWhoseStringHoldsTheMarkerIsHandled) {
  PhoneWheelGCHandler::AddHandler("PhoneWheelGCData_Draw_Info_List", owner_->life(), [this](const PhoneWheelGCData& r) {
    handled_.push_back(dynamic_cast<const PhoneWheelGCData_Draw_Info_List&>(r).tip);
  });
  // "TIP:" stands inside a JSON string here, so a search for it anywhere in the text would wrongly
  // take this reply for a notice.
  reply("draw/info/list", R"({"freeDrawNum":1,"tip":"TIP: one free draw a day","drawTemplate":[],)"
                          R"("taskTemplate":[],"signTemplate":[]})");
  front_->SendMessage(PhoneWheelCGData_Draw_Info_List(7, 0));
  settle();
  frame();
  EXPECT_EQ(handled_, std::vector<std::string>{"TIP: one free draw a day"});
  EXPECT_TRUE(tips_.empty());
}

TEST_F(PhoneWheelNetWorkManagerTest, APlainTextReplyIsShownAsATip) {
  on_draw();
  reply("exchange", "兑换申请已提交");
  front_->SendMessage(PhoneWheelCGData_Exchange(7, "a", "13800000000", "n"));
  // The first exchange must end before the second starts, otherwise the two tips could arrive in
  // either order.
  ASSERT_TRUE(engine::InFlight::wait_until_idle(std::chrono::seconds(30)));
  draw_replied("服务器维护中");
  // One frame handles one reply, so two are needed.
  frame();
  frame();
  EXPECT_EQ(tips_, (std::vector<std::string>{"兑换申请已提交", "服务器维护中"}));
  EXPECT_TRUE(handled_.empty());
  // The exchange's reply has no record by design; only the draw's unreadable text is an error.
  EXPECT_EQ(log_.error_count(), 1u);
}

TEST_F(PhoneWheelNetWorkManagerTest, AReplyThatDoesNotFitItsRecordOrAFailingHandlerIsLoggedAndShown) {
  // No handler is registered yet, so this error can only come from reading the record.
  draw_replied(R"({"areaID":"three"})");
  frame();
  PhoneWheelGCHandler::AddHandler("PhoneWheelGCData_Draw_Trigger", owner_->life(),
                                  [](const PhoneWheelGCData&) { throw std::runtime_error("handler broke"); });
  draw_replied(R"({"areaID":3})");
  frame();
  // Both failures show the player the raw reply text, while the reason goes to the log.
  EXPECT_EQ(tips_, (std::vector<std::string>{R"({"areaID":"three"})", R"({"areaID":3})"}));
  EXPECT_TRUE(log_.has_error(R"(key "areaID" must be a whole number)"));
  EXPECT_TRUE(log_.has_error("handler broke"));
  EXPECT_TRUE(log_.has(engine::LogType::Message, "Error NullPhoneWheelGCData_Draw_Trigger"));
  // A bad reply must not be logged as though a configuration were at fault.
  for (const std::string& error : log_.lines(engine::LogType::Error))
    EXPECT_EQ(error.find("configuration"), std::string::npos) << error;
}

TEST_F(PhoneWheelNetWorkManagerTest, TwoRepliesAreHandledInTwoFramesOldestFirst) {
  on_draw();
  reply("draw/trigger", R"({"areaID":3})");
  front_->SendMessage(PhoneWheelCGData_Draw_Trigger(7, 1));
  // Waiting here makes sure the first request was answered with area 3 before the script changes
  // to 8, and that the replies are queued in that order.
  ASSERT_TRUE(engine::InFlight::wait_until_idle(std::chrono::seconds(30)));
  reply("draw/trigger", R"({"areaID":8})");
  front_->SendMessage(PhoneWheelCGData_Draw_Trigger(7, 0));
  settle();
  // settle() only fills the queue; handlers run in frame().
  EXPECT_TRUE(handled_.empty());
  frame();
  EXPECT_EQ(handled_, std::vector<std::string>{"area 3"});
  frame();
  EXPECT_EQ(handled_, (std::vector<std::string>{"area 3", "area 8"}));
}

TEST_F(PhoneWheelNetWorkManagerTest, ASecondHandlerReplacesTheFirst) {
  // Both registrations use the same type and the same owner, so only the later one may be called.
  PhoneWheelGCHandler::AddHandler("PhoneWheelGCData_Draw_Trigger", owner_->life(),
                                  [this](const PhoneWheelGCData&) { handled_.push_back("first"); });
  PhoneWheelGCHandler::AddHandler("PhoneWheelGCData_Draw_Trigger", owner_->life(),
                                  [this](const PhoneWheelGCData&) { handled_.push_back("second"); });
  draw_replied(R"({"areaID":1})");
  frame();
  EXPECT_EQ(handled_, std::vector<std::string>{"second"});
}

TEST_F(PhoneWheelNetWorkManagerTest, AHandlerWhoseOwnerIsGoneIsNotCalled) {
  on_draw();
  draw_replied(R"({"areaID":1})");
  // The reply is already queued when the owner goes, so the owner's life has to be checked at the
  // time of handling. The reply is still taken off the queue, and no tip appears.
  owner_.reset();
  frame();
  EXPECT_TRUE(handled_.empty());
  EXPECT_FALSE(base_->HasBufferedMessage());
  EXPECT_TRUE(tips_.empty());
}

TEST_F(PhoneWheelNetWorkManagerTest, AReplyWithoutAHandlerIsDroppedSilently) {
  draw_replied(R"({"areaID":1})");
  frame();
  // The reply is readable, so having no handler counts neither as an error nor as a tip.
  EXPECT_FALSE(base_->HasBufferedMessage());
  EXPECT_TRUE(tips_.empty());
  EXPECT_EQ(log_.error_count(), 0u);
}

}  // namespace
