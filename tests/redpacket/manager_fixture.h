#pragma once
// A red-envelope manager on a scene of bare window objects, talking to the loopback reply server,
// with a wall clock that stands still until a test moves it and a listener that notes every call.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/system/system_language.h"
#include "engine/time/wall_clock.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "framework/i18n/language_localization_manager.h"
#include "redpacket/message/message_fixture.h"
#include "redpacket/red_envelope_manager.h"

namespace redpacket_test {

/// Notes the listener's calls by name, in order.
class NotingListener : public kavo::RedPacketListener {
 public:
  void onOpen() override { calls.push_back("onOpen"); }
  void onInitSuccess(const kavo::GCLogin&) override { calls.push_back("onInitSuccess"); }
  void onRedPacketOpenCount() override { calls.push_back("onRedPacketOpenCount"); }
  void onRedPacketCloseCount() override { calls.push_back("onRedPacketCloseCount"); }
  void onShowWaitOpen() override { calls.push_back("onShowWaitOpen"); }
  void onCloseWaitOpen() override { calls.push_back("onCloseWaitOpen"); }
  void onRedTaskTrigger() override { calls.push_back("onRedTaskTrigger"); }

  std::vector<std::string> calls;
};

class ManagerFixture : public MessageFixture {
 protected:
  explicit ManagerFixture(const std::string& language = "zh-Hans")
      : language_(engine::SystemLanguage::get()) {
    engine::SystemLanguage::set(language);
    engine::WallClock::install(wallClock_);
    kavo::RedPacketSession::Instance() = kavo::RedPacketSession();
    kavo::RedPacketSession::Instance().showTips = [this](const std::string& tip) { tips_.push_back(tip); };
    kavo::LanguageLocalizationManager::RegisterTemplate(scene_);
    config_.isOpenRedEnvelope = true;
    config_.redPacketServerUrl = {server_.url("/rp")};
    reply("login/v2", R"({"id":1024,"hasRedPacket":false,"sumCash":0,"cashLimit":100})");
    reply("cash/record/v2", "");
    build();
    tick();
  }
  ~ManagerFixture() override {
    kavo::RedPacketSession::Instance() = kavo::RedPacketSession();
    engine::WallClock::install(nullptr);
    engine::SystemLanguage::set(language_);
  }

  /// Inits the manager with `config_` and lets the login and whatever follows it be handled.
  void init_and_login() {
    manager_->Init(config_, listener_);
    deliver();
  }

  /// One frame of 1/60 s.
  void tick() { scene_.tick(kDt, kDt); }
  /// Frames for `seconds` of game and real time.
  void run(double seconds) {
    for (double t = 0.0; t < seconds; t += kDt) tick();
  }
  /// Waits for every exchange and handles every reply, including those of requests that handlers send.
  void deliver() {
    for (int round = 0; round < 20; ++round) {
      settle();
      if (!kavo::NetworkManager::HasBufferedMessage() && engine::InFlight::count() == 0) return;
      while (kavo::NetworkManager::HasBufferedMessage()) tick();
    }
    std::string asked;
    for (const std::string& path : paths()) asked += path + " ";
    ADD_FAILURE() << "the replies never stopped: " << asked;
  }
  void advance(double seconds) {
    wallClock_->advance(std::chrono::milliseconds(static_cast<long long>(seconds * 1000.0)));
  }

  /// How many requests the server got for `path` (under "/rp/").
  int sent(const std::string& path) {
    int count = 0;
    for (const std::string& p : paths()) count += p == "/rp/" + path ? 1 : 0;
    return count;
  }
  [[nodiscard]] static bool shown(const engine::Ref<engine::GameObject>& object) {
    return object && object->active_self();
  }
  [[nodiscard]] static std::string text(const engine::Ref<engine::Text>& widget) {
    return widget ? widget->text() : std::string("<none>");
  }
  /// Fills the withdrawal form.
  void fill(const std::string& name, const std::string& account, const std::string& phone) {
    manager_->nameInput->set_text(name);
    manager_->acountInput->set_text(account);
    manager_->phoneInput->set_text(phone);
  }

  RedPacketConfig config_;
  std::shared_ptr<NotingListener> listener_ = std::make_shared<NotingListener>();
  std::shared_ptr<engine::FixedWallClock> wallClock_ = std::make_shared<engine::FixedWallClock>(
      engine::WallClock::TimePoint(std::chrono::seconds(1'800'000'000)));
  kavo::RedEnvelopeManager* manager_ = nullptr;

 private:
  void build();

  std::string language_;
};

}  // namespace redpacket_test
