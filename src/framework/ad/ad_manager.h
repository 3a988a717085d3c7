#pragma once
// The one place through which the game asks for ads: built over the composite adapter of the
// configured networks, it keeps ads preloaded on a timer, shows them under a position name,
// answers readiness with streak events, places native ads over a UI rectangle and shows the splash.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/draw_list_2d.h"
#include "engine/scene/life.h"
#include "engine/time/sequence.h"
#include "framework/ad/i_ad_adapter.h"
#include "framework/config/i_game_config.h"
#include "framework/core/kavogames_singleton_component.h"

namespace engine {
class Canvas;
class GameObject;
}  // namespace engine

namespace KavoGames::ad {

class AdManager : public KavoGames::Singleton::SingletonComponent<AdManager> {
 public:
  static constexpr const char* SAVE_CONFIG_NAME = "ADManagerConfig";

  /// Builds the adapters from `adConfigs` (at least one record), shows a banner asked for earlier,
  /// the splash and the re-entry listener as the first record allows, and starts the preloads.
  void InitAd(const std::vector<AdConfig>& adConfigs,
              std::shared_ptr<const KavoGames::Config::IGameConfig> gameConfig);

  void showBannerAd();
  void hideBanner();

  /// One rewarded and one interstitial preload when the manual-load switch is on.
  void preloadAd(bool ignoreReady);
  void preloadADIngoreReady() { preloadAd(true); }
  /// Starts one more background preload sequence of that kind.
  void preloadInterstitialAd();
  void preloadRewardAd();

  /// Shows an interstitial at `position`; `listener` may be nullptr.
  void ShowInterstitialWithKey(ShowListenerPtr listener, const std::string& position);
  /// Shows a rewarded video at `position`; `listener` may be nullptr.
  void ShowRewardBasedVideoWithKey(ShowListenerPtr listener, const std::string& position);

  /// Whether a rewarded video can be shown now; with `trackingEvent` also the "CanShowReward" event.
  [[nodiscard]] bool canShowRewardAd(bool trackingEvent);
  [[nodiscard]] bool isRewardReady() { return canShowRewardAd(false); }
  [[nodiscard]] bool canShowInterstitialAd();

  /// Shows a native ad over the rectangle of `rect` (a widget under a canvas), inset by `bound` pixels.
  void showNative(engine::GameObject& rect, int bound, int style, const std::string& position,
                  engine::Canvas* canvas);
  void showLastNative();
  void hideNative();

  void showSplash();

  /// Early splash before the configuration arrives, from the record stored by the last run.
  void PreProcess();
  void SetPreSplashAction(std::function<void(const std::string&)> action) {
    preSplashAction = std::move(action);
  }
  /// The record stored under "ADManagerConfig"; nullopt when absent or unreadable (logged).
  [[nodiscard]] std::optional<AdConfig> LoadPreferenceConfig() const;

  /// The composite adapter; nullptr until InitAd.
  [[nodiscard]] IAdAdapter* adapter() const noexcept { return adAdapterInstance.get(); }
  /// Readiness streaks: the last answer and how many checks in a row gave it.
  [[nodiscard]] int rewardStreak() const noexcept { return rewardShowCount; }
  [[nodiscard]] int interstitialStreak() const noexcept { return interstitialShowCount; }

  bool isShowingNative = false;

 private:
  void doPreloadReward(bool isIgnoreReady);
  void doPreloadInterstitial(bool isIgnoreReady);
  engine::Sequence preloadSequence(bool interstitial);
  /// Wraps the listener's close and dismiss callbacks so that `preload` follows them.
  void preloadAfterClose(AdShowListener& listener, void (AdManager::*preload)(bool));
  void track(const std::string& eventName, const std::string& canShow, int count);
  void startReenterListener();

  std::unique_ptr<IAdAdapter> adAdapterInstance;
  std::shared_ptr<const KavoGames::Config::IGameConfig> gameConfig;
  bool needShowBanner = false;
  bool isLastRewardCanShow = false;
  int rewardShowCount = 0;
  bool isLastInterstitialCanShow = false;
  int interstitialShowCount = 0;
  bool isFirstShowSplash = false;
  std::optional<AdConfig> firstAdConfig;
  std::function<void(const std::string&)> preSplashAction;
  engine::Ref<engine::GameObject> lastNativeRect;
  int _bound = 0;
  int _style = 0;
  std::string _pos;
  engine::Ref<engine::Canvas> lastNativeCanvas;
};

}  // namespace KavoGames::ad
