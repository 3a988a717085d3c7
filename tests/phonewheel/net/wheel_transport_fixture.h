/*
 * Lets a test send wheel requests over real HTTP and step through their results. The constructor
 * routes failures and tips into counters and lists of the test; settle finishes the exchanges, and
 * frame advances the scene by one tick. The destructor settles before it lets go of anything the
 * exchanges use.
 */
#pragma once
// A scene with the wheel's two network components (transport first) and a loopback wheel server
// under "/rp", and a way to let every exchange finish and reach the reply queue.

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/time/frame_clock.h"
#include "phonewheel/net/phone_wheel_base_network_manager.h"
#include "phonewheel/net/phone_wheel_net_work_manager.h"
#include "support/log_capture.h"
#include "support/reply_server.h"

namespace phonewheel_test {

class WheelTransportFixture : public ::testing::Test {
 protected:
  WheelTransportFixture() {
    engine::GameObject& object = scene_.create("PhoneWheelNet");
    base_ = &object.add_component<PhoneWheel::Net::PhoneWheelBaseNetworkManager>();
    front_ = &object.add_component<PhoneWheel::Net::PhoneWheelNetWorkManager>();
    front_->Init(server_.url("/rp"));
    base_->errorHandlerAction = [this] { ++hooks_; };
    // A static callback that captures this test, so the destructor has to clear it.
    PhoneWheel::Net::PhoneWheelNetWorkManager::showTips = [this](const std::string& text) {
      tips_.push_back(text);
    };
  }
  ~WheelTransportFixture() override {
    settle();
    PhoneWheel::Net::PhoneWheelNetWorkManager::showTips = {};
  }

  void reply(const std::string& path, const std::string& text) { server_.reply(path, text); }
  std::vector<httplib::Request> seen() { return server_.seen(); }
  void settle() { test_support::settle(scene_, kDt); }

  // Pending log lines are delivered after the tick, so that log_ holds them when the test looks.
  void frame() {
    scene_.tick(kDt, kDt);
    engine::Log::deliver_pending();
  }

  static constexpr double kDt = 1.0 / 60.0;

  // Members are destroyed in reverse order: the server goes before the scene, the scene before the
  // clock it uses, and the log capture last.
  test_support::LogCapture log_;
  engine::FrameClock clock_;
  engine::Scene scene_{clock_};
  test_support::ReplyServer server_{"text/plain"};
  // Not owned; the components belong to the scene object.
  PhoneWheel::Net::PhoneWheelBaseNetworkManager* base_ = nullptr;
  PhoneWheel::Net::PhoneWheelNetWorkManager* front_ = nullptr;
  int hooks_ = 0;
  std::vector<std::string> tips_;
};

}  // namespace phonewheel_test
