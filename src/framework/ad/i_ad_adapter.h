#pragma once
// The contract every ad network adapter fulfils, and its per-placement extension for the queue
// adapter. Listeners are shared with the adapter until the ad's last event; nullptr means none.

#include <memory>
#include <optional>
#include <string>

#include "framework/ad/ad_listeners.h"
#include "framework/config/ad_config.h"

namespace KavoGames::ad {

using KavoGames::Config::AdConfig;
using LoadListenerPtr = std::shared_ptr<AdLoadListener>;
using ShowListenerPtr = std::shared_ptr<AdShowListener>;

class IAdAdapter {
 public:
  virtual ~IAdAdapter() = default;

  /// Called once, right after creation, with the record's appID and appKey and the record itself.
  virtual void init(const std::string& appID, const std::string& appKey, const AdConfig& config) = 0;
  /// Loads a rewarded video; `isIgnoreReady` asks for a load even when one is ready.
  virtual void preloadRewardVideoAd(bool vertical, LoadListenerPtr listener, bool isIgnoreReady) = 0;
  /// Loads an interstitial of `width` x `height` pixels (usually 1080 x 1920).
  virtual void preloadInterstitialAd(int width, int height, bool vertical, LoadListenerPtr listener,
                                     bool isIgnoreReady) = 0;
  virtual void hideBanner() = 0;
  /// Shows the banner (the ad manager asks for 0 x 0 at the bottom: the network's own size).
  virtual void showBannerAd(int width, int height, bool showAtTop, ShowListenerPtr listener) = 0;
  /// Shows an interstitial for the place `position` of the game; events go to `listener`.
  virtual void showInterstitialAd(ShowListenerPtr listener, const std::string& position) = 0;
  /// Shows a rewarded video; a completed one must end with onClose, where rewards are granted.
  virtual void showRewardVideo(ShowListenerPtr listener, const std::string& position) = 0;
  /// A rewarded video is loaded and can be shown now.
  [[nodiscard]] virtual bool canShowRewardAd() = 0;
  /// An interstitial is loaded and can be shown now.
  [[nodiscard]] virtual bool canShowInterstitialAd() = 0;
  /// Shows a native ad over the screen rectangle (pixels, from the top left).
  virtual void showNative(float x, float y, float width, float height, const std::string& position) = 0;
  virtual void hideNative() = 0;
  /// False for a network that draws nothing where a native ad is shown (the debug one), so that
  /// the game shows a stand-in there.
  [[nodiscard]] virtual bool drawsNative() const { return true; }
  /// Shows the full-screen splash ad.
  virtual void showSplash() = 0;
  /// The record given to init; nullopt for aggregators.
  [[nodiscard]] virtual std::optional<AdConfig> getConfig() const = 0;

 protected:
  IAdAdapter() = default;
  IAdAdapter(const IAdAdapter&) = default;
  IAdAdapter& operator=(const IAdAdapter&) = default;
};

class IQueueAdAdapter : public IAdAdapter {
 public:
  using IAdAdapter::preloadInterstitialAd;
  using IAdAdapter::preloadRewardVideoAd;
  using IAdAdapter::showInterstitialAd;
  using IAdAdapter::showRewardVideo;

  /// The IAdAdapter operations for one placement of the network.
  [[nodiscard]] virtual bool canShowReward(const std::string& placementID) = 0;
  [[nodiscard]] virtual bool canShowInterstitial(const std::string& placementID) = 0;
  virtual void preloadRewardVideoAd(const std::string& placementID, LoadListenerPtr listener) = 0;
  virtual void preloadInterstitialAd(const std::string& placementID, LoadListenerPtr listener) = 0;
  virtual void showInterstitialAd(const std::string& placementID, ShowListenerPtr listener,
                                  const std::string& position) = 0;
  virtual void showRewardVideo(const std::string& placementID, ShowListenerPtr listener,
                               const std::string& position) = 0;
};

}  // namespace KavoGames::ad
