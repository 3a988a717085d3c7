/*
 * Spreads ad calls over the network adapters built from the records. Preloads and banner hiding
 * reach every adapter whose record enables that kind. Banner, native and splash shows go to the
 * first enabled adapter, interstitial and rewarded shows to the first enabled one that reports
 * itself ready. The order of the records is therefore the priority of the networks, and a show
 * that finds no taker is dropped without any callback.
 */
#include "framework/ad/composite_ad_adapter.h"

#include <utility>

#include "framework/ad/ad_adapter_registry.h"

namespace KavoGames::ad {

namespace {

using Flag = bool AdConfig::*;

// The flag is a pointer to a member of AdConfig, which lets one helper serve every ad kind. An
// adapter without a record counts as disabled.
bool enabled(const IAdAdapter& adapter, Flag flag) {
  const std::optional<AdConfig> config = adapter.getConfig();
  return config && (*config).*flag;
}

/// The first adapter enabled for `flag` that `accept` takes; nullptr if none.
template <class Accept>
IAdAdapter* first(const std::vector<std::unique_ptr<IAdAdapter>>& adapters, Flag flag, Accept accept) {
  // The flag is tested first, so a disabled network is not asked whether it is ready. With A
  // disabled, B enabled but not ready and C enabled and ready, the result is C.
  for (const auto& adapter : adapters)
    if (enabled(*adapter, flag) && accept(*adapter)) return adapter.get();
  return nullptr;
}

IAdAdapter* first(const std::vector<std::unique_ptr<IAdAdapter>>& adapters, Flag flag) {
  return first(adapters, flag, [](IAdAdapter&) { return true; });
}

}  // namespace

void CompositeAdAdapter::init(const std::vector<AdConfig>& adConfigs) {
  // A null result of the factory is left out, so an index in _adAdapters need not match the
  // record's index. Adapters are appended to those already held.
  for (const AdConfig& record : adConfigs)
    if (std::unique_ptr<IAdAdapter> adapter = CreateAdAdapter(record))
      _adAdapters.push_back(std::move(adapter));
}

// Ignores the enable flags, and with duplicate IDs the earliest record wins.
IAdAdapter* CompositeAdAdapter::GetAdAdapter(const std::string& adID) const {
  for (const auto& adapter : _adAdapters) {
    const std::optional<AdConfig> config = adapter->getConfig();
    if (config && config->adID == adID) return adapter.get();
  }
  return nullptr;
}

// The interface's single-network init has nothing to do here, since the records arrive through the
// other overload.
void CompositeAdAdapter::init(const std::string&, const std::string&, const AdConfig&) {}

// All networks share the one listener, so it may be called several times for a single preload
// request.
void CompositeAdAdapter::preloadRewardVideoAd(bool vertical, LoadListenerPtr listener, bool isIgnoreReady) {
  for (const auto& adapter : _adAdapters)
    if (enabled(*adapter, &AdConfig::enableReward))
      adapter->preloadRewardVideoAd(vertical, listener, isIgnoreReady);
}

void CompositeAdAdapter::preloadInterstitialAd(int width, int height, bool vertical, LoadListenerPtr listener,
                                               bool isIgnoreReady) {
  for (const auto& adapter : _adAdapters)
    if (enabled(*adapter, &AdConfig::enableInterstitial))
      adapter->preloadInterstitialAd(width, height, vertical, listener, isIgnoreReady);
}

void CompositeAdAdapter::hideBanner() {
  for (const auto& adapter : _adAdapters)
    if (enabled(*adapter, &AdConfig::enableBanner)) adapter->hideBanner();
}

void CompositeAdAdapter::showBannerAd(int width, int height, bool showAtTop, ShowListenerPtr listener) {
  if (IAdAdapter* adapter = first(_adAdapters, &AdConfig::enableBanner))
    adapter->showBannerAd(width, height, showAtTop, std::move(listener));
}

// Readiness is asked again at this moment. If no network is ready any more, the listener hears
// nothing, so a caller must not wait for a close without checking canShowInterstitialAd() first.
void CompositeAdAdapter::showInterstitialAd(ShowListenerPtr listener, const std::string& position) {
  if (IAdAdapter* adapter = first(_adAdapters, &AdConfig::enableInterstitial,
                                  [](IAdAdapter& a) { return a.canShowInterstitialAd(); }))
    adapter->showInterstitialAd(std::move(listener), position);
}

void CompositeAdAdapter::showRewardVideo(ShowListenerPtr listener, const std::string& position) {
  if (IAdAdapter* adapter =
          first(_adAdapters, &AdConfig::enableReward, [](IAdAdapter& a) { return a.canShowRewardAd(); }))
    adapter->showRewardVideo(std::move(listener), position);
}

// Runs the same search as showRewardVideo, so a true answer means that a show would find a taker
// as long as readiness does not change in between.
bool CompositeAdAdapter::canShowRewardAd() {
  return first(_adAdapters, &AdConfig::enableReward, [](IAdAdapter& a) { return a.canShowRewardAd(); }) !=
         nullptr;
}

bool CompositeAdAdapter::canShowInterstitialAd() {
  return first(_adAdapters, &AdConfig::enableInterstitial,
               [](IAdAdapter& a) { return a.canShowInterstitialAd(); }) != nullptr;
}

void CompositeAdAdapter::showNative(float x, float y, float width, float height,
                                    const std::string& position) {
  if (IAdAdapter* adapter = first(_adAdapters, &AdConfig::enableNative))
    adapter->showNative(x, y, width, height, position);
}

// Asks the very adapter that showNative would pick, even if a later network is enabled for native
// ads too.
bool CompositeAdAdapter::drawsNative() const {
  const IAdAdapter* adapter = first(_adAdapters, &AdConfig::enableNative);
  return adapter && adapter->drawsNative();
}

void CompositeAdAdapter::hideNative() {
  if (IAdAdapter* adapter = first(_adAdapters, &AdConfig::enableNative)) adapter->hideNative();
}

void CompositeAdAdapter::showSplash() {
  if (IAdAdapter* adapter = first(_adAdapters, &AdConfig::enableSplash)) adapter->showSplash();
}

}  // namespace KavoGames::ad
