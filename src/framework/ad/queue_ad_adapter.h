#pragma once
// An aggregator built from placements instead of network records: it makes one synthetic record
// per network named by the placements, an adapter for each, and preloads one placement per call
// in turn. Its show side is not built: shows do nothing and readiness answers false (logged).

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/ad/i_ad_adapter.h"

namespace KavoGames::ad {

class QueueAdAdapter final : public IAdAdapter {
 public:
  /// Builds the synthetic records and their adapters; the cache sizes are accepted and not kept.
  void init(int interstitialCacheSize, int rewardCacheSize,
            const std::vector<AdPlacementConfig>& placementConfigs);

  /// The synthetic records in order of first appearance (what init made the adapters from).
  [[nodiscard]] const std::vector<AdConfig>& syntheticConfigs() const noexcept { return synthetic_; }

  void init(const std::string& appID, const std::string& appKey, const AdConfig& config) override;
  /// Preloads the next rewarded placement (round-robin); the arguments other than the listener are unused.
  void preloadRewardVideoAd(bool vertical, LoadListenerPtr listener, bool isIgnoreReady) override;
  /// Preloads the next interstitial placement (round-robin).
  void preloadInterstitialAd(int width, int height, bool vertical, LoadListenerPtr listener,
                             bool isIgnoreReady) override;
  void hideBanner() override {}
  void showBannerAd(int, int, bool, ShowListenerPtr) override {}
  void showInterstitialAd(ShowListenerPtr, const std::string&) override {}
  void showRewardVideo(ShowListenerPtr listener, const std::string& position) override;
  [[nodiscard]] bool canShowRewardAd() override;
  [[nodiscard]] bool canShowInterstitialAd() override;
  void showNative(float x, float y, float width, float height, const std::string& position) override;
  void hideNative() override;
  void showSplash() override;
  [[nodiscard]] std::optional<AdConfig> getConfig() const override { return std::nullopt; }

  int interstitialCacheSize = 0;
  int rewardCacheSize = 0;

 private:
  [[nodiscard]] IAdAdapter* getAdAdapter(const std::string& adID) const;
  template <class Preload>
  void preloadNext(const std::vector<AdPlacementConfig>& configs, int& index, Preload preload);

  std::vector<AdConfig> synthetic_;
  std::map<std::string, std::unique_ptr<IAdAdapter>> _adAdapters;
  std::map<std::string, AdPlacementInstance> _rewardInstances;
  std::map<std::string, AdPlacementInstance> _interstitialInstances;
  std::vector<AdPlacementConfig> rewardConfigs;
  std::vector<AdPlacementConfig> interstitialConfigs;
  int currentRewardLoadIndex = 0;
  int currentInterstitialLoadIndex = 0;
};

}  // namespace KavoGames::ad
