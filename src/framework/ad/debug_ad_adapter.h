#pragma once
// The ad adapter of the network "debug": logs every call, answers "ready" as the setting
// debugAdReady says, and closes a shown ad in the next frame (through the main-thread dispatcher),
// as a real network closes its ad some time after the show call.

#include <optional>
#include <string>

#include "framework/ad/i_ad_adapter.h"

class DebugAdAdapter final : public KavoGames::ad::IAdAdapter {
 public:
  void init(const std::string& appID, const std::string& appKey,
            const KavoGames::ad::AdConfig& config) override;
  void preloadRewardVideoAd(bool vertical, KavoGames::ad::LoadListenerPtr listener,
                            bool isIgnoreReady) override;
  void preloadInterstitialAd(int width, int height, bool vertical, KavoGames::ad::LoadListenerPtr listener,
                             bool isIgnoreReady) override;
  void hideBanner() override;
  void showBannerAd(int width, int height, bool showAtTop, KavoGames::ad::ShowListenerPtr listener) override;
  void showInterstitialAd(KavoGames::ad::ShowListenerPtr listener, const std::string& position) override;
  void showRewardVideo(KavoGames::ad::ShowListenerPtr listener, const std::string& position) override;
  [[nodiscard]] bool canShowRewardAd() override;
  [[nodiscard]] bool canShowInterstitialAd() override;
  void showNative(float x, float y, float width, float height, const std::string& position) override;
  void hideNative() override;
  [[nodiscard]] bool drawsNative() const override { return false; }
  void showSplash() override;
  [[nodiscard]] std::optional<KavoGames::ad::AdConfig> getConfig() const override { return _adConfig; }

 private:
  KavoGames::ad::AdConfig _adConfig;
};
