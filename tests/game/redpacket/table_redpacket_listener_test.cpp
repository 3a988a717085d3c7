/*
 * Checks what the game does in answer to red-packet events: which ads it asks for, which tracking
 * events, sounds and stored flags follow, and when the phone wheel is started. The tests call the
 * listener directly, in place of the red-packet manager, on a fully built scene. A recording ad
 * network closes each ad as soon as it is shown, so whatever waits for an ad to close has run by
 * the time the listener call returns. Stored flags separate the first occurrence from later ones.
 */
#include "game/redpacket/table_redpacket_listener.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/ad/ad_adapter_registry.h"
#include "framework/ad/ad_manager.h"
#include "game/game_scene_fixture.h"
#include "phonewheel/phone_wheel_manager.h"
#include "redpacket/red_envelope_manager.h"
#include "support/log_capture.h"
#include "support/quiet_ad_adapter.h"

namespace {

using KavoGames::ad::AdConfig;

/// A network that keeps the positions it was asked to show at and closes every ad at once.
class RecordingAdAdapter final : public test_support::QuietAdAdapter {
 public:
  // Static because the ad manager gets its adapter from a factory and the tests hold no pointer to
  // it. The lists therefore outlive a test and have to be cleared in SetUp.
  static inline std::vector<std::string> rewarded;
  static inline std::vector<std::string> interstitials;

  void showInterstitialAd(KavoGames::ad::ShowListenerPtr listener, const std::string& position) override {
    interstitials.push_back(position);
    // Called from inside the show call, so the tests need no frames between asking for an ad and
    // checking what follows it.
    if (listener) listener->onClose(position);
  }
  void showRewardVideo(KavoGames::ad::ShowListenerPtr listener, const std::string& position) override {
    rewarded.push_back(position);
    if (listener) listener->onClose(position);
  }
};

class TableRedpacketListenerTest : public game_test::GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    GameConfig config;
    config.OpenMLP = true;
    // Two different addresses, so that the wheel test can tell that the first one is taken.
    config.redPacketConfig.redPacketServerUrl = {"http://127.0.0.1:9/rp", "http://127.0.0.1:10/rp"};
    KavoGames::Config::ConfigManager<GameConfig>::Instance().SetConfig(config);
    // The factory has to be known before InitAd below starts the network.
    KavoGames::ad::RegisterAdAdapter("RecordingAdAdapter",
                                     [] { return std::make_unique<RecordingAdAdapter>(); });
    RecordingAdAdapter::rewarded.clear();
    RecordingAdAdapter::interstitials.clear();
    build();
    tick();
    AdConfig record;
    record.adID = "recording";
    record.enableReward = true;
    record.enableInterstitial = true;
    KavoGames::ad::AdManager::Instance()->InitAd({record}, std::make_shared<const GameConfig>(config));
  }

  void setWheel(bool on) {
    // Works on a copy of the current configuration, because SetConfig replaces the whole of it; a
    // fresh one would lose the addresses and the tracking switch from SetUp.
    GameConfig config = *KavoGames::Config::ConfigManager<GameConfig>::Instance().GetConfig();
    config.redPacketConfig.isOpenPhoneWheel = on;
    KavoGames::Config::ConfigManager<GameConfig>::Instance().SetConfig(config);
  }
  [[nodiscard]] std::size_t sent(const std::string& event) const { return analytics->events(event).size(); }
  [[nodiscard]] static kavo::RedEnvelopeManager& manager() { return *kavo::RedEnvelopeManager::Instance; }

  TableRedpacketListener listener;
};

TEST_F(TableRedpacketListenerTest, TheFirstOpeningEverNeedsNoVideo) {
  listener.onOpen();
  EXPECT_TRUE(RecordingAdAdapter::rewarded.empty()) << "no video the first time";
  // The flag is what sends the next opening through the video, as the following test shows by
  // setting it beforehand.
  EXPECT_EQ(prefs.get_int("First_Red_Open"), 1);
  EXPECT_TRUE(manager().isOpeningOutstanding()) << "the opening request went out at once";
  EXPECT_EQ(sent("mlp_new_user_red_cash_dialog_first_open"), 1u);
  EXPECT_EQ(sent("mlp_red_cash_dialog_open"), 0u);
}

TEST_F(TableRedpacketListenerTest, LaterOpeningsFollowTheOpenRedVideo) {
  prefs.set_int("First_Red_Open", 1);
  listener.onOpen();
  EXPECT_EQ(RecordingAdAdapter::rewarded, std::vector<std::string>{"OpenRed"});
  EXPECT_TRUE(manager().isOpeningOutstanding()) << "opened once the video closed";
  EXPECT_EQ(sent("mlp_red_cash_dialog_open"), 1u);
  EXPECT_EQ(sent("mlp_new_user_red_cash_dialog_first_open"), 0u);
}

TEST_F(TableRedpacketListenerTest, TheThirdClosingInARowAsksForTheCloseRedPacketInterstitial) {
  // The closings and the close count reach the listener as separate calls, made here by hand. The
  // three closings split into one first-time event and two ordinary ones; the single count call
  // that follows stands for the third closing in a row.
  for (int closing = 1; closing <= 3; ++closing) listener.onCloseWaitOpen();
  listener.onRedPacketCloseCount();
  EXPECT_EQ(RecordingAdAdapter::interstitials, std::vector<std::string>{"CloseRedPacket"});
  EXPECT_EQ(sent("mlp_new_user_red_cash_dialog_first_close"), 1u) << "once per installation";
  EXPECT_EQ(sent("mlp_red_cash_close"), 2u) << "the closings after the first";
}

TEST_F(TableRedpacketListenerTest, TheWheelStartsAfterLoginOnlyWhenTheConfigurationOpensIt) {
  PhoneWheel::PhoneWheelManager& wheel = *PhoneWheel::PhoneWheelManager::Instance;
  kavo::GCLogin login;
  // The largest signed 32-bit value, to show that a big id arrives unchanged.
  login.id = 2147483647;
  // The closed case has to come first: it expects a wheel that has no user or address yet, and
  // nothing resets the wheel between the two logins.
  setWheel(false);
  listener.onInitSuccess(login);
  EXPECT_EQ(wheel.userID, 0);
  EXPECT_TRUE(wheel.url.empty());
  setWheel(true);
  listener.onInitSuccess(login);
  EXPECT_EQ(wheel.userID, 2147483647);
  EXPECT_EQ(wheel.url, "http://127.0.0.1:9/rp") << "the first red-packet address";
}

TEST_F(TableRedpacketListenerTest, ShowingTheWaitOpenWindowPreloadsCountsAndSounds) {
  listener.onShowWaitOpen();
  // The second showing finds the stored flag set. Preloading and the sound happen both times,
  // while the tracking sends one first-time event and one ordinary one.
  listener.onShowWaitOpen();
  EXPECT_EQ(GlobalSetting::preloadCount, 2);
  EXPECT_EQ(prefs.get_int("First_Red_Show"), 1);
  EXPECT_EQ(sent("mlp_new_user_red_cash_dialog_first_show"), 1u);
  EXPECT_EQ(sent("mlp_red_cash_dialog_show"), 1u);
  EXPECT_EQ(soundCount("Sounds/red"), 2);
}

TEST_F(TableRedpacketListenerTest, TheOpenCountEventRegistersThePlayerForTracking) {
  // The capture must exist before the call whose message it is to record.
  test_support::LogCapture log;
  listener.onRedPacketOpenCount();
  EXPECT_TRUE(log.has(engine::LogType::Message, "tracking Register:"));
}

TEST_F(TableRedpacketListenerTest, EveryCreditedPacketFeedsTheWheelsTask) {
  // The counter is static and may already hold a value, so only its growth is compared.
  const int before = PhoneWheel::PhoneWheelManager::RedTaskCount;
  listener.onRedTaskTrigger();
  listener.onRedTaskTrigger();
  EXPECT_EQ(PhoneWheel::PhoneWheelManager::RedTaskCount, before + 2);
}

}  // namespace
