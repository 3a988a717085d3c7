#pragma once
// A scene with the wheel's two network components (transport first) and a loopback wheel server
// under "/rp", and a way to let every exchange finish and reach the reply queue.

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/net/in_flight.h"
#include "engine/net/loopback_server.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/time/frame_clock.h"
#include "phonewheel/net/phone_wheel_base_network_manager.h"
#include "phonewheel/net/phone_wheel_net_work_manager.h"
#include "support/log_capture.h"

namespace phonewheel_test {

class WheelTransportFixture : public ::testing::Test {
 protected:
  WheelTransportFixture() {
    engine::GameObject& object = scene_.create("PhoneWheelNet");
    base_ = &object.add_component<PhoneWheel::Net::PhoneWheelBaseNetworkManager>();
    front_ = &object.add_component<PhoneWheel::Net::PhoneWheelNetWorkManager>();
    front_->Init(server_.url("/rp"));
    base_->errorHandlerAction = [this] { ++hooks_; };
    PhoneWheel::Net::PhoneWheelNetWorkManager::showTips = [this](const std::string& text) { tips_.push_back(text); };
    // One request a connection, so that stopping the server waits for no idle connection.
    http_.set_keep_alive_max_count(1);
    http_.Post(R"(/rp/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
      std::lock_guard lock(mutex_);
      seen_.push_back(request);
      const auto set = replies_.find(request.matches[1]);
      if (set != replies_.end()) {
        response.set_content(set->second, "text/plain");
      } else {
        answer(request, response);
      }
    });
  }
  ~WheelTransportFixture() override {
    settle();
    PhoneWheel::Net::PhoneWheelNetWorkManager::showTips = {};
  }

  /// Makes the server answer `path` (under "/rp/") with `text`.
  void reply(const std::string& path, const std::string& text) {
    std::lock_guard lock(mutex_);
    replies_[path] = text;
  }

  /// The server's other answers by path: "empty" 200 without a body, "missing" 404, "bytes/N"
  /// N bytes, anything else "reply to <path>".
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

  /// Waits for every exchange to end, then runs one frame so that their replies reach the queue
  /// (the pump runs before the dispatcher in a frame, so nothing is handled yet).
  void settle() {
    ASSERT_TRUE(engine::InFlight::wait_until_idle(std::chrono::seconds(30))) << "an exchange never ended";
    frame();
  }

  void frame() {
    scene_.tick(kDt, kDt);
    engine::Log::deliver_pending();
  }

  /// What the server received, in order of arrival.
  std::vector<httplib::Request> seen() {
    std::lock_guard lock(mutex_);
    return seen_;
  }

  static constexpr double kDt = 1.0 / 60.0;

  test_support::LogCapture log_;
  engine::FrameClock clock_;
  engine::Scene scene_{clock_};
  httplib::Server http_;
  net_test::LoopbackServer server_{http_, "http"};
  PhoneWheel::Net::PhoneWheelBaseNetworkManager* base_ = nullptr;
  PhoneWheel::Net::PhoneWheelNetWorkManager* front_ = nullptr;
  int hooks_ = 0;
  std::vector<std::string> tips_;
  std::mutex mutex_;
  std::vector<httplib::Request> seen_;
  std::map<std::string, std::string> replies_;
};

}  // namespace phonewheel_test
