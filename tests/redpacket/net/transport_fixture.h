#pragma once
// A scene with the red-packet dispatcher, a preference store and a loopback reply server, and a
// way to let every exchange finish and reach the reply queue.

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/net/in_flight.h"
#include "engine/net/loopback_server.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene.h"
#include "engine/time/frame_clock.h"
#include "redpacket/net/network_manager.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace redpacket_test {

class TransportFixture : public ::testing::Test {
 protected:
  TransportFixture() {
    engine::Prefs::install(prefs_.get());
    kavo::NetworkManager::Instance().Init();
    kavo::NetworkManager::Instance().errorHandlerAction = KavoGames::ad::Multicast<>([this] { ++hooks_; });
    kavo::NetworkManager::Instance().unansweredHandlerAction = KavoGames::ad::Multicast<const std::string&>(
        [this](const std::string& type) { unanswered_.push_back(type); });
    // One request a connection, so that stopping the server waits for no idle connection.
    http_.set_keep_alive_max_count(1);
    http_.Post(R"(/rp/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
      std::lock_guard lock(mutex_);
      seen_.push_back(request);
      const auto set = replies_.find(request.matches[1]);
      if (set != replies_.end()) {
        response.set_content(set->second, "application/json");
      } else {
        answer(request, response);
      }
    });
  }
  ~TransportFixture() override {
    settle();
    while (kavo::NetworkManager::GetBufferedMessage()) {
    }
    kavo::NetworkManager::Instance().errorHandlerAction = {};
    kavo::NetworkManager::Instance().unansweredHandlerAction = {};
    engine::Prefs::install(nullptr);
  }

  /// Makes the server answer `path` (under "/rp/") with `text`.
  void reply(const std::string& path, const std::string& text) {
    std::lock_guard lock(mutex_);
    replies_[path] = text;
  }

  /// The reply server's other answers by path: "/rp/empty" 200 without a body, "/rp/missing" 404,
  /// "/rp/bytes/N" N bytes, anything else "reply to <path>".
  static void answer(const httplib::Request& request, httplib::Response& response) {
    const std::string tail = request.matches[1];
    if (tail == "empty") return;
    if (tail == "missing") {
      response.status = 404;
      response.set_content("nope", "text/plain");
    } else if (tail.starts_with("bytes/")) {
      response.set_content(std::string(std::stoul(tail.substr(6)), 'x'), "text/plain");
    } else {
      response.set_content("reply to " + tail, "text/plain");
    }
  }

  /// Waits for every exchange to end, then runs one frame so that their replies reach the queue.
  void settle() {
    ASSERT_TRUE(engine::InFlight::wait_until_idle(std::chrono::seconds(30))) << "an exchange never ended";
    scene_.tick(kDt, kDt);
    engine::Log::deliver_pending();
  }

  [[nodiscard]] std::string url(const std::string& path) const { return server_.url("/rp/" + path); }

  /// What the server received, in order of arrival.
  std::vector<httplib::Request> seen() {
    std::lock_guard lock(mutex_);
    return seen_;
  }

  static constexpr double kDt = 1.0 / 60.0;

  test_support::LogCapture log_;
  test_support::TempDir dir_;
  std::unique_ptr<engine::Prefs> prefs_ = std::make_unique<engine::Prefs>(dir_.path());
  engine::FrameClock clock_;
  engine::Scene scene_{clock_};
  int hooks_ = 0;
  /// The reply types of the exchanges that queued no reply, in order.
  std::vector<std::string> unanswered_;
  httplib::Server http_;
  net_test::LoopbackServer server_{http_, "http"};
  std::mutex mutex_;
  std::vector<httplib::Request> seen_;
  std::map<std::string, std::string> replies_;
};

}  // namespace redpacket_test
