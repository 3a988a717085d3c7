#pragma once
// A scene with the red-packet dispatcher, a preference store and a loopback reply server, and a
// way to let every exchange finish and reach the reply queue.

#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "engine/scene/scene.h"
#include "engine/time/frame_clock.h"
#include "redpacket/net/network_manager.h"
#include "support/log_capture.h"
#include "support/reply_server.h"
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
  }
  ~TransportFixture() override {
    settle();
    while (kavo::NetworkManager::GetBufferedMessage()) {
    }
    kavo::NetworkManager::Instance().errorHandlerAction = {};
    kavo::NetworkManager::Instance().unansweredHandlerAction = {};
    engine::Prefs::install(nullptr);
  }

  void reply(const std::string& path, const std::string& text) { server_.reply(path, text); }
  std::vector<httplib::Request> seen() { return server_.seen(); }
  void settle() { test_support::settle(scene_, kDt); }
  [[nodiscard]] std::string url(const std::string& path) const { return server_.url("/rp/" + path); }

  static constexpr double kDt = 1.0 / 60.0;

  test_support::LogCapture log_;
  test_support::TempDir dir_;
  std::unique_ptr<engine::Prefs> prefs_ = std::make_unique<engine::Prefs>(dir_.path());
  engine::FrameClock clock_;
  engine::Scene scene_{clock_};
  int hooks_ = 0;
  /// The reply types of the exchanges that queued no reply, in order.
  std::vector<std::string> unanswered_;
  test_support::ReplyServer server_{"application/json"};
};

}  // namespace redpacket_test
