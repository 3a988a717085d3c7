/*
 * Checks that the process-wide count of HTTP exchanges falls to idle only when their outcome has
 * been handed over. Requests are started directly or from a thread pool task, and the tests then
 * wait on the count instead of on the request. A slow route and a port that never answers keep
 * exchanges open long enough to tell an early end from a correct one.
 */
#include "engine/net/in_flight.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/net/http_client.h"
#include "engine/net/loopback_server.h"
#include "engine/net/thread_pool.h"

namespace {

using namespace std::chrono_literals;

// Every wait is bounded so that a broken count fails the test instead of hanging it.
constexpr auto kPatience = 10s;

// A port on 127.0.0.1 that takes connections into its backlog and never answers them.
class SilentPort {
 public:
  // The zeroed address leaves the port at 0, so the system picks a free one, and getsockname then
  // reads back which. The kernel completes connections to a listening socket by itself, so a
  // client connects and then waits for a reply.
  SilentPort() : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(socket_, 8) != 0 ||
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      throw std::runtime_error("cannot open a silent loopback port");
    port_ = ntohs(address.sin_port);
  }
  ~SilentPort() { ::close(socket_); }
  // A copy would close the same descriptor a second time.
  SilentPort(const SilentPort&) = delete;
  SilentPort& operator=(const SilentPort&) = delete;

  [[nodiscard]] std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  int socket_ = -1;
  int port_ = -1;
};

class InFlightTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      // The delay leaves time for the wait to begin before the reply is there.
      std::this_thread::sleep_for(50ms);
      res.set_content("late", "text/plain");
    });
  }

  httplib::Server server_;
  net_test::LoopbackServer loopback_{server_, "http"};
  engine::HttpClient client_;
};

TEST_F(InFlightTest, HoldsCountUntilTheirLastCopyGoes) {
  // The count belongs to the whole process, so the test compares with its starting value and does
  // not expect 0.
  const std::size_t before = engine::InFlight::count();
  engine::InFlight::Hold hold = engine::InFlight::hold();
  const engine::InFlight::Hold copy = hold;
  hold.reset();
  EXPECT_EQ(engine::InFlight::count(), before + 1) << "a copy still holds the exchange";
  // A wait of 0 ms amounts to asking once, and the answer is no while the copy lives.
  EXPECT_FALSE(engine::InFlight::wait_until_idle(0ms));
}

TEST_F(InFlightTest, IdleOnlyOnceATasksRequestHasDeliveredItsReply) {
  engine::ThreadPool pool(1);
  std::atomic<bool> delivered = false;
  // The request is sent from inside the task, so the wait may begin before it exists. The queued
  // task has to count as well, or the wait could end with nothing sent.
  ASSERT_TRUE(pool.submit([this, &delivered] {
    client_.send(engine::HttpRequest(loopback_.url("/slow"), "GET", 5000),
                 [&delivered](engine::HttpResponse response) { delivered = response.text() == "late"; });
  }));
  ASSERT_TRUE(engine::InFlight::wait_until_idle(kPatience));
  EXPECT_TRUE(delivered) << "the wait ended before the reply was handed over";
}

TEST_F(InFlightTest, APolledRequestIsDoneOnceIdle) {
  const std::shared_ptr<engine::HttpOperation> operation = client_.get(loopback_.url("/slow"), 5000);
  // Nothing polls the operation here, so its outcome must be stored before the count drops.
  ASSERT_TRUE(engine::InFlight::wait_until_idle(kPatience));
  ASSERT_TRUE(operation->is_done());
  EXPECT_EQ(operation->response().text(), "late");
}

TEST_F(InFlightTest, AHostThatNeverAnswersCostsItsTimeOut) {
  const SilentPort silent;
  // The 200 ms limit is far below kPatience, so the exchange ends by its own time-out and the wait
  // still succeeds.
  const std::shared_ptr<engine::HttpOperation> operation = client_.get(silent.url(), 200);
  ASSERT_TRUE(engine::InFlight::wait_until_idle(kPatience));
  ASSERT_TRUE(operation->is_done());
  EXPECT_EQ(operation->response().status, engine::kHttpStatusFailed) << "the time-out ended it";
}

}  // namespace
