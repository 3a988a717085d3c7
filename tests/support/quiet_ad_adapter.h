#pragma once
// For tests of what the game does with ads: a network that has every ad ready, shows nothing
// and answers nothing, and keeps the record it was given. A test overrides what it watches.

#include <optional>
#include <string>

#include "framework/ad/i_ad_adapter.h"

namespace test_support {

class QuietAdAdapter : public KavoGames::ad::IAdAdapter {
 public:
  void init(const std::string&, const std::string&, const KavoGames::ad::AdConfig& config) override {
    config_ = config;
  }
  void preloadRewardVideoAd(bool, KavoGames::ad::LoadListenerPtr, bool) override {}
  void preloadInterstitialAd(int, int, bool, KavoGames::ad::LoadListenerPtr, bool) override {}
  void hideBanner() override {}
  void showBannerAd(int, int, bool, KavoGames::ad::ShowListenerPtr) override {}
  void showInterstitialAd(KavoGames::ad::ShowListenerPtr, const std::string&) override {}
  void showRewardVideo(KavoGames::ad::ShowListenerPtr, const std::string&) override {}
  bool canShowRewardAd() override { return true; }
  bool canShowInterstitialAd() override { return true; }
  void showNative(float, float, float, float, const std::string&) override {}
  void hideNative() override {}
  void showSplash() override {}
  std::optional<KavoGames::ad::AdConfig> getConfig() const override { return config_; }

 private:
  KavoGames::ad::AdConfig config_;
};

}  // namespace test_support
