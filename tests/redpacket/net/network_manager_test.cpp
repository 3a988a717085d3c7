/*
 * Checks NetworkManager's transport against loopback servers: how the request is built, which
 * outcomes queue a reply, and which run the error or unanswered hooks. A test sends through
 * send(), calls settle() so that the exchanges finish and reach the main thread, then reads
 * queued(), hooks_, unanswered_ and the requests the server saw. Reading before settling would
 * race with the exchange.
 */
#include "redpacket/net/network_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/net/loopback_server.h"
#include "redpacket/net/raw_request_server.h"
#include "redpacket/net/transport_fixture.h"

namespace {

using kavo::NetworkManager;
using Bytes = std::vector<std::uint8_t>;

class NetworkManagerTest : public redpacket_test::TransportFixture {
 protected:
  void send(const std::string& url, const std::string& type, const std::string& json = R"({"a":1})") {
    NetworkManager::SendMessage(url, type, {reinterpret_cast<const std::uint8_t*>(json.data()), json.size()},
                                5000, "com.example.pkg");
  }

  // Empties the queue as it reads, so a second call returns nothing; entries come out in queue
  // order.
  std::vector<std::string> queued() {
    std::vector<std::string> texts;
    while (auto message = NetworkManager::GetBufferedMessage())
      texts.push_back(message->Type() + ": " +
                      std::string(message->Payload().begin(), message->Payload().end()));
    return texts;
  }
};

TEST_F(NetworkManagerTest, TheBodyIsTheTextAndFourZeroBytes) {
  // Sizes are bytes, not characters: the second text is 17 bytes long, as each Chinese character
  // takes three, and its body is 21.
  for (const std::string& json :
       {std::string("{}"), std::string(R"({"name":"红包"})"), std::string(70000, 'j')}) {
    const Bytes body =
        NetworkManager::RequestBody({reinterpret_cast<const std::uint8_t*>(json.data()), json.size()});
    ASSERT_EQ(body.size(), json.size() + 4);
    EXPECT_EQ(std::string(body.begin(), body.end() - 4), json);
    EXPECT_EQ(Bytes(body.end() - 4, body.end()), Bytes(4, 0));
  }
}

TEST_F(NetworkManagerTest, AReplyReachesTheQueueUnderItsTypeWithBothHeadersSent) {
  send(url("login/v2"), "kavo.GCLogin", R"({"device":"android"})");
  settle();

  EXPECT_EQ(queued(), std::vector<std::string>{"kavo.GCLogin: reply to login/v2"});
  EXPECT_EQ(hooks_, 0);
  const auto requests = seen();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].body, std::string(R"({"device":"android"})") + std::string(4, '\0'));
  EXPECT_EQ(requests[0].get_header_value("gamePackage"), "com.example.pkg");
  EXPECT_EQ(requests[0].get_header_value("deviceudid"), NetworkManager::GetUDID());
  EXPECT_FALSE(requests[0].has_header("Content-Type"));
  EXPECT_TRUE(log_.has(engine::LogType::Message, "Send====kavo.GCLogin"));
}

TEST_F(NetworkManagerTest, OutcomesWithoutAReplyQueueNothingAndOnlyFailuresRunTheHook) {
  struct Case {
    std::string path;
    int hooks;
    const char* logged;
  };
  const net_test::RefusingPort refusing;
  const std::string unreachable = "http://127.0.0.1:" + std::to_string(refusing.port()) + "/rp/login/v2";
  // A 404 and an empty reply are answers, so the hook stays quiet. No connection and a reply of
  // 2097152 bytes, twice the accepted limit, are failures, logged with code -1.
  const std::vector<Case> cases = {
      {url("empty"), 0, nullptr},
      {url("missing"), 0, "Handle Http Callback, code:404 content:"},
      {unreachable, 1, "Handle Http Callback, code:-1 content:"},
      {url("bytes/2097152"), 1, "Handle Http Callback, code:-1 content:"},
  };
  for (const Case& c : cases) {
    hooks_ = 0;
    send(c.path, "kavo.GCLogin");
    settle();
    EXPECT_TRUE(queued().empty()) << c.path;
    EXPECT_EQ(hooks_, c.hooks) << c.path;
    if (c.logged) {
      EXPECT_TRUE(log_.has(engine::LogType::Message, c.logged)) << c.path;
    }
  }
}

TEST_F(NetworkManagerTest, EveryExchangeWithoutAQueuedReplyIsReportedOnceWithItsType) {
  const net_test::RefusingPort refusing;
  const std::string unreachable = "http://127.0.0.1:" + std::to_string(refusing.port()) + "/rp/cash/v2";
  send(url("empty"), "kavo.GCCashTrigger");
  send(url("missing"), "kavo.GCLogin");
  send(unreachable, "kavo.GCCash");
  send(url("bytes/2097152"), "kavo.GCLookAd");
  send(url("login/v2"), "kavo.GCCashRecord");
  settle();
  // The exchanges may end in any order, so the types are sorted before comparing.
  std::vector<std::string> types = unanswered_;
  std::sort(types.begin(), types.end());
  EXPECT_EQ(types,
            (std::vector<std::string>{"kavo.GCCash", "kavo.GCCashTrigger", "kavo.GCLogin", "kavo.GCLookAd"}));
  EXPECT_EQ(queued().size(), 1u);
}

TEST_F(NetworkManagerTest, EveryFailedRequestRunsTheHookOnce) {
  const net_test::RefusingPort refusing;
  const std::string unreachable = "http://127.0.0.1:" + std::to_string(refusing.port()) + "/rp/look/ad/v2";
  // Three equal failures are counted one by one, not merged by address or type.
  for (int i = 0; i < 3; ++i) send(unreachable, "kavo.GCLookAd");
  settle();
  EXPECT_EQ(hooks_, 3);
  EXPECT_TRUE(queued().empty());
}

TEST_F(NetworkManagerTest, AReplyOfExactlyTheLimitIsTaken) {
  // The limit is inclusive: 1048576 bytes pass, while twice as many fail elsewhere in these tests.
  send(url("bytes/1048576"), "kavo.GCLogin");
  settle();
  EXPECT_EQ(queued().size(), 1u);
  EXPECT_EQ(hooks_, 0);
}

TEST_F(NetworkManagerTest, RepliesReachingTheMainThreadInOneFrameAreQueuedInOrder) {
  send(url("first"), "kavo.GCLookAd");
  // Waits for the first exchange without running a frame, so its reply is still undelivered when
  // the second is sent and settle() hands both over together.
  ASSERT_TRUE(engine::InFlight::wait_until_idle(std::chrono::seconds(30)));
  send(url("second"), "kavo.GCCash");
  settle();
  EXPECT_EQ(queued(),
            (std::vector<std::string>{"kavo.GCLookAd: reply to first", "kavo.GCCash: reply to second"}));
}

TEST_F(NetworkManagerTest, TheDeviceIdIsTheStoredGeneratedOne) {
  // The form itself is the generator's (GameUtils): a 36-character GUID, "-", the milliseconds.
  const std::string udid = NetworkManager::GetUDID();
  // 36 characters, the dash at index 36 and at least one digit after it make more than 37.
  ASSERT_GT(udid.size(), 37u);
  EXPECT_EQ(udid[36], '-') << udid;
  EXPECT_EQ(engine::Prefs::current().get_string(NetworkManager::CommonUtils_UDID), udid);
  EXPECT_EQ(NetworkManager::GetUDID(), udid);
}

}  // namespace

namespace {

TEST_F(NetworkManagerTest, ThePackageHeaderComesBeforeTheDeviceHeader) {
  // httplib keeps a request's headers in a map, which loses the order they were sent in, so this
  // test needs the raw bytes.
  redpacket_test::RawRequestServer raw;
  send(raw.url("/rp/login/v2"), "kavo.GCLogin");
  const std::string head = raw.head();
  settle();
  // The leading line break pins the match to the start of a header line. head() leaves out the
  // final breaks, so the trailing one also requires another header to follow.
  const std::size_t package = head.find("\r\ngamePackage: com.example.pkg\r\n");
  const std::size_t device = head.find("\r\ndeviceudid: " + NetworkManager::GetUDID() + "\r\n");
  ASSERT_NE(package, std::string::npos) << head;
  ASSERT_NE(device, std::string::npos) << head;
  EXPECT_LT(package, device) << head;
  EXPECT_EQ(queued(), std::vector<std::string>{"kavo.GCLogin: ok"});
}

}  // namespace
