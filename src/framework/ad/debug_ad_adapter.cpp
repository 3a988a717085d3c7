/*
 * Plays an ad network without showing any ad: the calls write log lines, preloads leave their
 * listener uncalled and readiness comes from the debugAdReady setting. Interstitial and rewarded
 * shows also send a tracker event and queue a close for the main thread, so the game's close
 * handling, including a reward granted there, runs as after a real ad.
 */
#include "framework/ad/debug_ad_adapter.h"

#include <utility>

#include "engine/log/log.h"
#include "framework/config/settings.h"
#include "framework/core/kavogames_main_thread_dispatcher.h"
#include "framework/tracking/kavo_data_tracker.h"

namespace {

using KavoGames::Thread::MainThreadDispatcher;

// Only the maker's own tracker hears of debug ads.
void track(const std::string& eventName) {
  if (KavoDataTracker* tracker = KavoDataTracker::Instance())
    tracker->trackEvent(eventName, "", std::nullopt, std::nullopt);
}

/// The close arrives in the next frame; the dispatcher is made here, on the main thread, so that
/// the queued close is run.
void closeLater(KavoGames::ad::ShowListenerPtr listener, std::string codeID) {
  if (!listener) return;
  (void)MainThreadDispatcher::Instance();
  // The queued call owns the listener and its own copy of the ID, because both must outlive the
  // show call that returns before the close.
  MainThreadDispatcher::Enqueue(
      [listener = std::move(listener), codeID = std::move(codeID)] { listener->onClose(codeID); });
}

}  // namespace

void DebugAdAdapter::init(const std::string&, const std::string&, const KavoGames::ad::AdConfig& config) {
  engine::Log::message("init debug ad!");
  // The closes take their IDs from this copy, so init has to come before a show for them to carry
  // the configured units.
  _adConfig = config;
}

// Neither success nor failure is reported, so callers must not wait for the load listener.
void DebugAdAdapter::preloadRewardVideoAd(bool, KavoGames::ad::LoadListenerPtr, bool) {
  engine::Log::message("preload debug reward ad!");
}

void DebugAdAdapter::preloadInterstitialAd(int, int, bool, KavoGames::ad::LoadListenerPtr, bool) {
  engine::Log::message("preload debug interstitial ad!");
}

void DebugAdAdapter::hideBanner() { engine::Log::message("hide debug banner!"); }

void DebugAdAdapter::showBannerAd(int, int, bool, KavoGames::ad::ShowListenerPtr) {
  engine::Log::message("show debug banner!");
}

// Of the listener's events only onClose arrives; logic tied to onAdShow or onDissmiss does not run
// with this adapter.
void DebugAdAdapter::showInterstitialAd(KavoGames::ad::ShowListenerPtr listener, const std::string&) {
  engine::Log::message("show debug interstitial ad!");
  track("DebugInterstitial");
  closeLater(std::move(listener), _adConfig.interstitialID);
}

// onComplete is not reported either, so a reward has to hang on onClose to be granted here.
void DebugAdAdapter::showRewardVideo(KavoGames::ad::ShowListenerPtr listener, const std::string&) {
  engine::Log::message("show debug reward ad!");
  track("DebugReward");
  closeLater(std::move(listener), _adConfig.rewardID);
}

// The setting is read on each call, so switching it takes effect at the next check.
bool DebugAdAdapter::canShowRewardAd() {
  engine::Log::message("canShowRewardAd debug!");
  return KavoGames::Config::Settings::Instance().debugAdReady;
}

bool DebugAdAdapter::canShowInterstitialAd() {
  engine::Log::message("canShowInterstitialAd debug!");
  return KavoGames::Config::Settings::Instance().debugAdReady;
}

void DebugAdAdapter::showNative(float, float, float, float, const std::string&) {
  engine::Log::message("show debug native");
}

void DebugAdAdapter::hideNative() { engine::Log::message("hide debug native"); }

void DebugAdAdapter::showSplash() { engine::Log::message("show debug splash"); }
