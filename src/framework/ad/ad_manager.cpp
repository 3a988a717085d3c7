/*
 * Routes the game's ad requests to one composite adapter and decides when ads are loaded. InitAd
 * builds that adapter; before it, interstitial, rewarded and splash requests log an error, a
 * banner request is remembered and readiness checks answer false. Afterwards two sequences load
 * both ad kinds, and shows and failed checks can request further loads as the game configuration
 * allows. The first network record is stored in the preferences, from which PreProcess of a later
 * run can offer an early splash.
 */
#include "framework/ad/ad_manager.h"

#include <fmt/format.h>

#include <exception>
#include <utility>

#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "framework/ad/composite_ad_adapter.h"
#include "framework/ad/reenter_ad.h"
#include "framework/config/record_json.h"
#include "framework/tracking/data_tracking_manager.h"

namespace KavoGames::ad {

namespace {

// These words also go out as the canShow event parameter, so changing them changes the tracked
// data.
const char* boolText(bool value) { return value ? "True" : "False"; }

void trackPlain(const std::string& eventName) {
  if (auto* tracking = KavoGames::Tracking::DataTrackingManager::Instance())
    tracking->trackEvent(eventName, std::nullopt, std::nullopt);
}

void countUp(const char* key) {
  engine::Prefs& prefs = engine::Prefs::current();
  // A missing key counts as 0, so the first request stores 1.
  prefs.set_int(key, prefs.get_int(key, 0) + 1);
}

/// Streak of equal answers: one more when `now` repeats `last`, else a new streak of one.
void updateStreak(bool now, bool& last, int& count) {
  // From the initial false and 0, the answers true, true, false give counts 1, 2, 1; a first
  // answer of false gives 1 as well.
  count = now == last ? count + 1 : 1;
  last = now;
}

}  // namespace

void AdManager::InitAd(const std::vector<AdConfig>& adConfigs,
                       std::shared_ptr<const KavoGames::Config::IGameConfig> config) {
  gameConfig = std::move(config);
  auto composite = std::make_unique<CompositeAdAdapter>();
  composite->init(adConfigs);
  if (adConfigs.empty()) {
    engine::Log::error("AdManager.InitAd: no ad network record");
  } else {
    // Only the first record decides about splash and re-entry and is stored; the others matter to
    // the composite alone.
    firstAdConfig = adConfigs.front();
    engine::Prefs::current().set_string(SAVE_CONFIG_NAME, KavoGames::Config::ToJson(*firstAdConfig));
  }
  // The composite is published only after its init, and a repeated InitAd destroys the previous
  // one together with its network adapters.
  adAdapterInstance = std::move(composite);
  // Replays a banner request that came before there was an adapter to take it.
  if (needShowBanner) showBannerAd();
  if (firstAdConfig && firstAdConfig->enableSplash) {
    // Despite its name the flag turns true when showSplash() is called, so false means that no
    // splash was asked for yet.
    if (!isFirstShowSplash) showSplash();
    if (firstAdConfig->enableReenterAd) startReenterListener();
  }
  start_sequence(preloadSequence(true));
  start_sequence(preloadSequence(false));
}

void AdManager::startReenterListener() {
  if (ReenterAd* reenter = ReenterAd::Instance())
    reenter->StateListener = std::make_shared<SplashApplicationStateListener>();
}

engine::Sequence AdManager::preloadSequence(bool interstitial) {
  for (;;) {
    engine::Log::message(interstitial ? "preload Interstitial video!" : "preload reward video!");
    if (interstitial)
      doPreloadInterstitial(false);
    else
      doPreloadReward(false);
    // The interval is read again in every round. With 30 the loop requests a load, waits 30 and
    // requests again; with 0, a negative value or no configuration it ends after the one request.
    const int interval = gameConfig ? gameConfig->getAdLoadInterval() : 0;
    if (interval <= 0) co_return;
    co_await engine::wait(static_cast<float>(interval));
  }
}

void AdManager::preloadInterstitialAd() { start_sequence(preloadSequence(true)); }

void AdManager::preloadRewardAd() { start_sequence(preloadSequence(false)); }

void AdManager::doPreloadReward(bool isIgnoreReady) {
  if (isIgnoreReady) engine::Log::message("doPreloadReward isIgnoreReady");
  // The new listener has no callbacks set, so the outcome of a preload reaches the log only.
  if (adAdapterInstance)
    adAdapterInstance->preloadRewardVideoAd(true, std::make_shared<AdLoadListener>(), isIgnoreReady);
}

void AdManager::doPreloadInterstitial(bool isIgnoreReady) {
  if (isIgnoreReady) engine::Log::message("doPreloadInterstitial isIgnoreReady");
  if (adAdapterInstance)
    adAdapterInstance->preloadInterstitialAd(1080, 1920, true, std::make_shared<AdLoadListener>(),
                                             isIgnoreReady);
}

void AdManager::preloadAd(bool ignoreReady) {
  if (!adAdapterInstance || !gameConfig || !gameConfig->shouldOpenADManualLoad()) return;
  doPreloadReward(ignoreReady);
  doPreloadInterstitial(ignoreReady);
}

// Replaces both callbacks of the caller's own listener object with wrappers that run the old
// callback and then request a load. Either event triggers it, so a network that reports close and
// dismiss causes two requests, both with isIgnoreReady false.
void AdManager::preloadAfterClose(AdShowListener& listener, void (AdManager::*preload)(bool)) {
  const auto wrap = [self = engine::Ref<AdManager>(this), preload](TTListenerParams1 remembered) {
    return TTListenerParams1([self, preload, remembered = std::move(remembered)](const std::string& codeID) {
      if (remembered) {
        // An exception must not escape here: it would skip the preload below and travel into the
        // adapter that reported the event. It still ends the remaining targets of the remembered
        // callback.
        try {
          remembered(codeID);
        } catch (const std::exception& e) {
          engine::Log::error(e.what());
        } catch (...) {
          engine::Log::error("AdManager: a close callback threw");
        }
      }
      // The ad may close long after the show, so the manager is looked up again and the load is
      // skipped when the reference yields nullptr.
      if (AdManager* manager = self.get()) (manager->*preload)(false);
    });
  };
  listener.onCloseListener = wrap(listener.onCloseListener);
  listener.onDissmissListener = wrap(listener.onDissmissListener);
}

void AdManager::ShowInterstitialWithKey(ShowListenerPtr listener, const std::string& position) {
  if (!adAdapterInstance) {
    engine::Log::error("AdManager.ShowInterstitialWithKey before InitAd");
    return;
  }
  const bool afterClose = gameConfig && gameConfig->shouldPreloadAdAfterClose();
  // Both kinds are requested, whichever of them is about to be shown.
  if (gameConfig && gameConfig->shouldPreloadAdBeforeShow()) {
    doPreloadInterstitial(false);
    doPreloadReward(false);
  }
  if (!listener) listener = std::make_shared<AdShowListener>();
  engine::Log::message(std::string("shouldPreloadAfterClose:") + boolText(afterClose));
  if (afterClose) {
    engine::Log::message("preload after close!");
    // Wrapping has to precede the show, so that a close reported during that call already leads to
    // the preload.
    preloadAfterClose(*listener, &AdManager::doPreloadInterstitial);
  }
  trackPlain("Interstitial_RequestShow");
  adAdapterInstance->showInterstitialAd(listener, position);
  // Counts requests rather than ads seen: the show call returns nothing, and the composite drops
  // it when no network is ready.
  countUp("InterstitialShowCount");
}

void AdManager::ShowRewardBasedVideoWithKey(ShowListenerPtr listener, const std::string& position) {
  if (!adAdapterInstance) {
    engine::Log::error("AdManager.ShowRewardBasedVideoWithKey before InitAd");
    return;
  }
  const bool afterClose = gameConfig && gameConfig->shouldPreloadAdAfterClose();
  if (gameConfig && gameConfig->shouldPreloadAdBeforeShow()) {
    doPreloadInterstitial(false);
    doPreloadReward(false);
  }
  engine::Log::message(std::string("shouldPreloadAfterClose:") + boolText(afterClose));
  if (afterClose) {
    // Unlike the interstitial path, a missing listener is replaced only when there is something to
    // wrap; otherwise nullptr goes on to the adapter, which has to accept it.
    if (!listener) listener = std::make_shared<AdShowListener>();
    preloadAfterClose(*listener, &AdManager::doPreloadReward);
  }
  trackPlain("RewardVideo_ReqeustShow");
  adAdapterInstance->showRewardVideo(listener, position);
  countUp("RewardShowCount");
}

// A third false answer in a row is sent as canShow "False" and numCount "3".
void AdManager::track(const std::string& eventName, const std::string& canShow, int count) {
  if (auto* tracking = KavoGames::Tracking::DataTrackingManager::Instance())
    tracking->trackEvent(
        eventName,
        KavoGames::Tracking::TrackParameters{{"canShow", canShow}, {"numCount", std::to_string(count)}},
        std::nullopt);
}

bool AdManager::canShowRewardAd(bool trackingEvent) {
  if (!adAdapterInstance) return false;
  const bool ready = adAdapterInstance->canShowRewardAd();
  // Silent checks move the streak too, so calls of isRewardReady() raise the numCount of a later
  // event.
  updateStreak(ready, isLastRewardCanShow, rewardShowCount);
  if (!trackingEvent) return ready;
  // The load cannot change this call's answer, which was taken above; it helps a later check.
  if (!ready && gameConfig && gameConfig->shouldPreLoadBeforeCheck()) doPreloadReward(false);
  track("CanShowReward", boolText(ready), rewardShowCount);
  return ready;
}

bool AdManager::canShowInterstitialAd() {
  if (!adAdapterInstance) return false;
  const bool ready = adAdapterInstance->canShowInterstitialAd();
  updateStreak(ready, isLastInterstitialCanShow, interstitialShowCount);
  track("CanShowInterstitial", boolText(ready), interstitialShowCount);
  if (!ready && gameConfig && gameConfig->shouldPreLoadBeforeCheck()) doPreloadInterstitial(false);
  return ready;
}

void AdManager::showBannerAd() {
  // The wish is kept even when an adapter exists, so another InitAd shows the banner again on the
  // new one.
  needShowBanner = true;
  if (adAdapterInstance) adAdapterInstance->showBannerAd(0, 0, false, std::make_shared<AdShowListener>());
}

void AdManager::hideBanner() {
  // Clearing the wish also cancels a banner that was requested before InitAd.
  needShowBanner = false;
  if (adAdapterInstance) adAdapterInstance->hideBanner();
}

void AdManager::showSplash() {
  isFirstShowSplash = true;
  if (!adAdapterInstance) {
    engine::Log::error("AdManager.showSplash before InitAd");
    return;
  }
  adAdapterInstance->showSplash();
}

// Has an effect only before InitAd and only when the action is already set. On a first run there
// is no stored record, so no early splash follows.
void AdManager::PreProcess() {
  if (adAdapterInstance) return;
  firstAdConfig = LoadPreferenceConfig();
  if (firstAdConfig && !isFirstShowSplash && firstAdConfig->enableSplash && preSplashAction)
    preSplashAction(firstAdConfig->splashID);
}

std::optional<AdConfig> AdManager::LoadPreferenceConfig() const {
  const std::string text = engine::Prefs::current().get_string(SAVE_CONFIG_NAME, "");
  // Nothing stored is the normal state of a first run and is not logged, unlike text that fails to
  // parse.
  if (text.empty()) return std::nullopt;
  std::optional<AdConfig> record = KavoGames::Config::ParseRecord<AdConfig>(text);
  if (!record) engine::Log::error("解析本地广告配置出错 the stored text is not an ad network record");
  return record;
}

}  // namespace KavoGames::ad
