/*
 * Runs real HTTP exchanges against a server on the loopback interface and checks what reaches the
 * caller's callback. exchange() posts a body through HTTPRequest and HttpClient, waits for the
 * callback to fulfil a promise, and delivers pending log lines, so a test can inspect both the
 * response and the log. The /ok handler records the request in seen_ under mutex_, and the other
 * routes produce an error status or a reply of a chosen size.
 */
#include "framework/report/report_request.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <string>

#include "engine/log/log.h"
#include "engine/net/http_client.h"
#include "engine/net/loopback_server.h"
#include "support/log_capture.h"

namespace {

using KavoGames::Net::HTTPRequest;
using KavoGames::Net::HTTPResponse;

// Long enough for any loaded machine; only a broken exchange waits this out.
constexpr auto kPatience = std::chrono::seconds(30);

class ReportRequestTest : public ::testing::Test {
 protected:
  ReportRequestTest() {
    http_.Post("/ok", [this](const httplib::Request& request, httplib::Response& response) {
      // The handler runs on a server thread while the test reads seen_ on its own, so both sides
      // take the lock.
      std::lock_guard lock(mutex_);
      seen_ = request;
      response.set_content("reply", "text/plain");
    });
    http_.Post("/long", [](const httplib::Request& request, httplib::Response& response) {
      response.set_content(std::string(std::stoul(request.get_param_value("bytes")), 'x'), "text/plain");
    });
    http_.Post("/missing", [](const httplib::Request&, httplib::Response& response) {
      response.status = 404;
      response.set_content("nope", "text/plain");
    });
  }

  // Runs one exchange and waits for its outcome.
  HTTPResponse exchange(const std::string& url, std::vector<std::uint8_t> body) {
    // Shared with the callback, so the promise still exists if the outcome arrives after this
    // function has given up and thrown.
    auto delivered = std::make_shared<std::promise<HTTPResponse>>();
    auto request = std::make_shared<HTTPRequest>(url, "post", 5000,
                                                 [delivered](const HTTPResponse& r) { delivered->set_value(r); });
    request->SetPostBytes(std::move(body));
    request->Start(&client_);
    auto outcome = delivered->get_future();
    if (outcome.wait_for(kPatience) != std::future_status::ready) throw std::runtime_error("no outcome arrived");
    const HTTPResponse response = outcome.get();
    // Without this, lines logged during the exchange could still be pending when the caller looks
    // in log_.
    engine::Log::deliver_pending();
    return response;
  }

  test_support::LogCapture log_;
  httplib::Server http_;
  // Built on http_, so it has to be declared after it and is destroyed before it.
  net_test::LoopbackServer server_{http_, "http"};
  engine::HttpClient client_;
  std::mutex mutex_;
  httplib::Request seen_;
};

TEST_F(ReportRequestTest, APostSendsTheBodyAloneAndDeliversTheReply) {
  const std::vector<std::uint8_t> body = {'{', '}', 0, 0, 0, 0};
  const HTTPResponse response = exchange(server_.url("/ok"), body);
  EXPECT_EQ(response.statusCode, 200);
  EXPECT_EQ(std::string(response.responseBytes.begin(), response.responseBytes.end()), "reply");
  EXPECT_TRUE(response.error.empty());
  std::lock_guard lock(mutex_);
  EXPECT_EQ(seen_.method, "POST") << "the method is upper-cased";
  // The explicit length 6 matters: without it the string would end at the first zero byte.
  EXPECT_EQ(seen_.body, std::string("{}\0\0\0\0", 6)) << "the body goes byte for byte, zero bytes included";
  EXPECT_FALSE(seen_.has_header("Content-Type")) << "reports set no content type";
}

TEST_F(ReportRequestTest, OtherStatusesAndFailuresDeliverTextAndLogIt) {
  const HTTPResponse missing = exchange(server_.url("/missing"), {'x', 0, 0, 0, 0});
  EXPECT_EQ(missing.statusCode, 404);
  EXPECT_TRUE(missing.responseBytes.empty()) << "only a 200 reply hands over its body";
  EXPECT_TRUE(log_.has(engine::LogType::Message, "Handle Http Callback, code:404 content:"));

  // Nothing accepts connections on this port, which makes the exchange fail before any status
  // arrives; ERR_EXCEPTION is the -1 in the log line below.
  const net_test::RefusingPort refusing;
  const HTTPResponse refused =
      exchange("http://127.0.0.1:" + std::to_string(refusing.port()) + "/MusicError", {'x', 0, 0, 0, 0});
  EXPECT_EQ(refused.statusCode, HTTPRequest::ERR_EXCEPTION);
  EXPECT_FALSE(refused.error.empty());
  EXPECT_TRUE(log_.has(engine::LogType::Message, "Handle Http Callback, code:-1 content:" + refused.error));
  EXPECT_EQ(log_.error_count(), 0u) << "a failed report is no error of the game";
}

TEST_F(ReportRequestTest, AReplyLongerThan64KiBIsAFailure) {
  const HTTPResponse at_limit = exchange(server_.url("/long?bytes=65536"), {'x', 0, 0, 0, 0});
  EXPECT_EQ(at_limit.statusCode, 200);
  EXPECT_EQ(at_limit.responseBytes.size(), 65536u);

  // 65536 bytes is the largest reply accepted. One byte more fails the whole exchange: no part of
  // the body is handed over.
  const HTTPResponse too_long = exchange(server_.url("/long?bytes=65537"), {'x', 0, 0, 0, 0});
  EXPECT_EQ(too_long.statusCode, HTTPRequest::ERR_EXCEPTION);
  EXPECT_TRUE(too_long.responseBytes.empty());
  EXPECT_NE(too_long.error.find("longer than the limit of 65536 bytes"), std::string::npos) << too_long.error;
}

}  // namespace
