/*
 * Answers the red-envelope manager's events by passing them on to ads, tracking, sound and the
 * phone wheel. An opening returns to the manager through OpenRedPacket, directly the first time
 * and from the video's callback after that. Keys in the preferences tell a first opening or
 * showing from a later one. The ad, tracking and audio managers are looked up at the time of the
 * event and skipped when absent.
 */
#include "game/redpacket/table_redpacket_listener.h"

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "framework/ad/ad_manager.h"
#include "framework/config/config_manager.h"
#include "framework/config/game_config.h"
#include "framework/tracking/data_tracking_manager.h"
#include "game/ads/puzzle_ad_manager.h"
#include "game/effects/audio_manager.h"
#include "game/play/global_setting.h"
#include "phonewheel/phone_wheel_manager.h"
#include "redpacket/red_envelope_manager.h"

namespace {

constexpr const char* kFirstOpenKey = "First_Red_Open";
constexpr const char* kFirstShowKey = "First_Red_Show";

void openRedPacket() {
  if (kavo::RedEnvelopeManager* manager = kavo::RedEnvelopeManager::Instance.get()) manager->OpenRedPacket();
}

// One callback for every video: it reaches the manager through its Instance, never a stale one.
const std::function<void()>& openAfterVideo() {
  // Static, so the reference handed out stays valid after this function returns.
  static const std::function<void()> callback = [] {
    GlobalSetting::trackMLP(MLPKEY::mlp_red_cash_dialog_open, false, std::nullopt);
    openRedPacket();
  };
  return callback;
}

}  // namespace

void TableRedpacketListener::onOpen() {
  engine::Prefs& prefs = engine::Prefs::current();
  // Only the key's presence counts, not its value. On later openings with no ad manager, the
  // method returns without opening anything.
  if (prefs.has_key(kFirstOpenKey)) {
    if (PuzzleADManager* ads = PuzzleADManager::Instance()) ads->ShowRewardVideo("OpenRed", openAfterVideo());
    return;
  }
  GlobalSetting::trackMLP(MLPKEY::mlp_new_user_red_cash_dialog_first_open, true, std::nullopt);
  // Stored before the opening, so the free one is used up even when openRedPacket finds no
  // manager.
  prefs.set_int(kFirstOpenKey, 1);
  openRedPacket();
}

void TableRedpacketListener::onInitSuccess(const kavo::GCLogin& login) {
  const auto config = KavoGames::Config::ConfigManager<GameConfig>::Instance().GetConfig();
  const RedPacketConfig& red = config->redPacketConfig;
  if (!red.isOpenPhoneWheel) return;
  // front() on an empty container is undefined, so this test must stay ahead of the Init call.
  if (red.redPacketServerUrl.empty()) {
    engine::Log::error("TableRedpacketListener: the phone wheel is on but redPacketServerUrl is empty");
    return;
  }
  if (PhoneWheel::PhoneWheelManager* wheel = PhoneWheel::PhoneWheelManager::Instance.get())
    wheel->Init(static_cast<std::int64_t>(login.id), red.redPacketServerUrl.front());
}

void TableRedpacketListener::onRedPacketOpenCount() {
  if (auto* tracking = KavoGames::Tracking::DataTrackingManager::Instance()) tracking->trackingRegister();
}

void TableRedpacketListener::onRedPacketCloseCount() {
  if (KavoGames::ad::AdManager* ads = KavoGames::ad::AdManager::Instance())
    ads->ShowInterstitialWithKey(nullptr, "CloseRedPacket");
}

void TableRedpacketListener::onShowWaitOpen() {
  GlobalSetting::preloadAD();
  engine::Prefs& prefs = engine::Prefs::current();
  // The key is looked up before it is set below, so one showing reports either the first-show
  // event or the ordinary one, not both.
  if (prefs.has_key(kFirstShowKey)) {
    GlobalSetting::trackMLP(MLPKEY::mlp_red_cash_dialog_show, false, std::nullopt);
  } else {
    GlobalSetting::trackMLP(MLPKEY::mlp_new_user_red_cash_dialog_first_show, true, std::nullopt);
    prefs.set_int(kFirstShowKey, 1);
  }
  if (AudioManager* audio = AudioManager::Instance.get()) audio->playRedClip();
}

void TableRedpacketListener::onCloseWaitOpen() {
  // Unlike onOpen and onShowWaitOpen, this method writes no key itself, and it makes the
  // first-close call on every close.
  if (engine::Prefs::current().get_int("mlp_new_user_red_cash_dialog_first_close") == 1)
    GlobalSetting::trackMLP(MLPKEY::mlp_red_cash_close, false, std::nullopt);
  GlobalSetting::trackMLP(MLPKEY::mlp_new_user_red_cash_dialog_first_close, true, std::nullopt);
}

void TableRedpacketListener::onRedTaskTrigger() { PhoneWheel::PhoneWheelManager::RedTask(); }
