#pragma once
// The one adapter the ad manager holds: one network adapter per ad network record, each call spread
// over them by the records' enable flags in record order. Preloads go to every enabled network, a
// show to the first enabled one that has an ad ready.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/ad/i_ad_adapter.h"

namespace KavoGames::ad {

class CompositeAdAdapter final : public IAdAdapter {
 public:
  /// Builds the network adapters, one per record in order; records of unknown type are skipped.
  void init(const std::vector<AdConfig>& adConfigs);
  /// The network adapter whose record's adID is exactly `adID`; nullptr if none.
  [[nodiscard]] IAdAdapter* GetAdAdapter(const std::string& adID) const;

  void init(const std::string& appID, const std::string& appKey, const AdConfig& config) override;
  void preloadRewardVideoAd(bool vertical, LoadListenerPtr listener, bool isIgnoreReady) override;
  void preloadInterstitialAd(int width, int height, bool vertical, LoadListenerPtr listener,
                             bool isIgnoreReady) override;
  void hideBanner() override;
  void showBannerAd(int width, int height, bool showAtTop, ShowListenerPtr listener) override;
  void showInterstitialAd(ShowListenerPtr listener, const std::string& position) override;
  void showRewardVideo(ShowListenerPtr listener, const std::string& position) override;
  [[nodiscard]] bool canShowRewardAd() override;
  [[nodiscard]] bool canShowInterstitialAd() override;
  void showNative(float x, float y, float width, float height, const std::string& position) override;
  /// Whether the network that shows native ads draws them; false when none does.
  [[nodiscard]] bool drawsNative() const override;
  void hideNative() override;
  void showSplash() override;
  [[nodiscard]] std::optional<AdConfig> getConfig() const override { return std::nullopt; }

 private:
  std::vector<std::unique_ptr<IAdAdapter>> _adAdapters;
};

}  // namespace KavoGames::ad
