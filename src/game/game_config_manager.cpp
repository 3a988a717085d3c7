/*
 * Connects the configuration loader to the game's features. Init hands the loader its address and
 * callbacks; a loaded configuration then sets up red packets, ads, the milestone and the privacy
 * prompt in that order. A remote configuration repeats just the red-packet step, and a failed load
 * only writes a log line. The UI, ad manager, red-envelope manager and marquee are looked up when
 * needed and may be absent.
 */
#include "game/game_config_manager.h"

#include <memory>
#include <optional>

#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/life.h"
#include "framework/ad/ad_manager.h"
#include "framework/config/app_config.h"
#include "framework/config/config_manager.h"
#include "framework/tracking/data_tracking_manager.h"
#include "game/play/global_setting.h"
#include "game/redpacket/table_redpacket_listener.h"
#include "game/screens/pao_ma_deng_manager.h"
#include "game/screens/ui_manager.h"
#include "redpacket/red_envelope_manager.h"

namespace {

using Loader = KavoGames::Config::ConfigManager<GameConfig>;

// The loader outlives this component: a handler of a component that is gone does nothing.
template <void (GameConfigManager::*Handler)(const GameConfig&)>
Loader::ConfigCallback bind(GameConfigManager& self) {
  return [target = engine::Ref<GameConfigManager>(&self)](const GameConfig& config) {
    if (GameConfigManager* live = target.get()) (live->*Handler)(config);
  };
}

}  // namespace

void GameConfigManager::Init() {
  if (initialized_) return;
  // Set before the loader starts, so that an Init made from within one of its callbacks returns at
  // once.
  initialized_ = true;
  const auto& appConfig = KavoGames::BuildTools::Config::AppConfig::Instance();
  const auto localized = appConfig.GetLocalizedConfig();
  if (auto* tracking = KavoGames::Tracking::DataTrackingManager::Instance()) tracking->Init(appConfig);
  // The failure callback takes no configuration and so cannot use bind; it checks a Ref of its own
  // in the same way.
  const engine::Ref<GameConfigManager> self(this);
  Loader::Instance().Init(
      *this, localized.configURL, bind<&GameConfigManager::OnConfigLoaded>(*this),
      [self] {
        if (GameConfigManager* live = self.get()) live->OnConfigLoadedFaild();
      },
      nullptr, bind<&GameConfigManager::OnRemoteConfigLoad>(*this));
}

void GameConfigManager::OnConfigLoaded(const GameConfig& config) {
  InitRedPacket(config);
  LoadHandler(config);
  GlobalSetting::trackMLP(MLPKEY::mlp_new_user_Reg, true, std::nullopt);
  offerPrivacy(config);
}

// Ads, the milestone and the privacy prompt are not touched here.
void GameConfigManager::OnRemoteConfigLoad(const GameConfig& config) { InitRedPacket(config); }

void GameConfigManager::OnConfigLoadedFaild() {
  engine::Log::message("GameConfigManager: no configuration; the game runs on the defaults");
}

void GameConfigManager::InitRedPacket(const GameConfig& config) {
  UIManager* ui = UIManager::Instance.get();
  kavo::RedEnvelopeManager* manager = kavo::RedEnvelopeManager::Instance.get();
  const RedPacketConfig& red = config.redPacketConfig;
  // A feature switched off and a scene without a manager end the same way: widgets hidden, nothing
  // initialised.
  if (!red.isOpenRedEnvelope || !manager) {
    if (ui) ui->hideRedOther();
    return;
  }
  // No server to talk to: the manager stays uninitialised and the corner hidden.
  if (red.redPacketServerUrl.empty()) {
    engine::Log::error("GameConfigManager: red packets are on but redPacketServerUrl is empty");
    if (ui) ui->hideRedOther();
    return;
  }
  manager->Init(red, std::make_shared<TableRedpacketListener>());
  manager->Show();
  if (ui) ui->showRedOther();
  if (PaoMaDengManager* marquee = PaoMaDengManager::Instance.get()) {
    // The limit goes in before the tips start, so that they begin with the configured amount.
    marquee->cashLimit = config.cashLimit;
    marquee->StartShowTips();
  }
}

void GameConfigManager::LoadHandler(const GameConfig& config) {
  KavoGames::ad::AdManager* ads = KavoGames::ad::AdManager::Instance();
  if (!ads) return;
  // The ad manager gets a shared copy of the whole configuration, so it does not depend on how
  // long the callback's reference stays valid.
  ads->InitAd(config.adConfigs, std::make_shared<const GameConfig>(config));
  ads->showBannerAd();
}

void GameConfigManager::offerPrivacy(const GameConfig& config) {
  engine::Prefs& prefs = engine::Prefs::current();
  // A configuration with showPrivacy off returns before the flag is written, so a later run whose
  // configuration turns it on can still offer the prompt.
  if (!config.showPrivacy || prefs.get_int("first_reg") != 0) return;
  if (UIManager* ui = UIManager::Instance.get()) ui->handlePrivacy();
  prefs.set_int("first_reg", 1);
}
