/*
 * Groups a flat list of ad placements by network, asks for one adapter per network from a record
 * built here, and hands out preloads one placement per call. The init that takes placements sorts
 * them into a reward list and an interstitial list, and each preload call then walks its own list
 * with its own index. The adapter is looked up by the placement's adID at each call. Before that
 * init the lists are empty and preloads do nothing.
 */
#include "framework/ad/queue_ad_adapter.h"

#include <algorithm>
#include <utility>

#include "engine/log/log.h"
#include "framework/ad/ad_adapter_registry.h"

namespace KavoGames::ad {

namespace {

void appendID(std::string& ids, const std::string& placementID) {
  // IDs "a", "b" added in turn give "a", then "a,b", the form AdConfig::getRewardIDs and
  // getInterstitialIDs split again.
  ids = ids.empty() ? placementID : ids + "," + placementID;
}

void notBuilt(const char* operation) {
  engine::Log::error(std::string("QueueAdAdapter.") + operation + " is not implemented");
}

}  // namespace

void QueueAdAdapter::init(int, int, const std::vector<AdPlacementConfig>& placementConfigs) {
  rewardConfigs.clear();
  interstitialConfigs.clear();
  synthetic_.clear();
  for (const AdPlacementConfig& placement : placementConfigs) {
    // A linear search in a vector keeps the records in order of first appearance: placements for
    // X, Y, X give the records X, Y.
    auto record = std::find_if(synthetic_.begin(), synthetic_.end(),
                               [&](const AdConfig& c) { return c.adID == placement.adID; });
    if (record == synthetic_.end()) {
      AdConfig fresh;
      fresh.adID = placement.adID;
      // The insert may move the vector's storage, so `record` has to take the iterator it returns.
      record = synthetic_.insert(synthetic_.end(), std::move(fresh));
    }
    // A placement of any type other than REWARD_AD is taken as an interstitial.
    if (placement.type == AdType::REWARD_AD) {
      rewardConfigs.push_back(placement);
      appendID(record->rewardID, placement.placementID);
      record->enableReward = true;
    } else {
      interstitialConfigs.push_back(placement);
      appendID(record->interstitialID, placement.placementID);
      record->enableInterstitial = true;
    }
  }
  // Adapters are made only after the loop, when each record holds its full ID list and enable
  // flags. A null result leaves no map entry for that network.
  for (const AdConfig& record : synthetic_)
    if (std::unique_ptr<IAdAdapter> adapter = CreateAdAdapter(record))
      _adAdapters[record.adID] = std::move(adapter);
}

void QueueAdAdapter::init(const std::string&, const std::string&, const AdConfig&) {}

// The map keeps ownership; nullptr means no adapter was made for `adID`.
IAdAdapter* QueueAdAdapter::getAdAdapter(const std::string& adID) const {
  const auto found = _adAdapters.find(adID);
  return found == _adAdapters.end() ? nullptr : found->second.get();
}

template <class Preload>
void QueueAdAdapter::preloadNext(const std::vector<AdPlacementConfig>& configs, int& index, Preload preload) {
  const int count = static_cast<int>(configs.size());
  // An empty list ends here, before an element is read.
  if (index >= count) return;
  const AdPlacementConfig& placement = configs[static_cast<std::size_t>(index)];
  // The cast gives null both for a missing adapter and for one without per-placement calls. Either
  // way nothing is loaded, but the turn is still used up below.
  if (auto* queue = dynamic_cast<IQueueAdAdapter*>(getAdAdapter(placement.adID)))
    preload(*queue, placement.placementID);
  // With three placements the index runs 0, 1, 2, 0, one step per call.
  index = index + 1 >= count ? 0 : index + 1;
}

void QueueAdAdapter::preloadRewardVideoAd(bool, LoadListenerPtr listener, bool) {
  preloadNext(rewardConfigs, currentRewardLoadIndex, [&](IQueueAdAdapter& adapter, const std::string& id) {
    adapter.preloadRewardVideoAd(id, listener);
  });
}

void QueueAdAdapter::preloadInterstitialAd(int, int, bool, LoadListenerPtr listener, bool) {
  preloadNext(
      interstitialConfigs, currentInterstitialLoadIndex,
      [&](IQueueAdAdapter& adapter, const std::string& id) { adapter.preloadInterstitialAd(id, listener); });
}

void QueueAdAdapter::showRewardVideo(ShowListenerPtr, const std::string&) { notBuilt("showRewardVideo"); }

bool QueueAdAdapter::canShowRewardAd() {
  notBuilt("canShowRewardAd");
  return false;
}

bool QueueAdAdapter::canShowInterstitialAd() {
  notBuilt("canShowInterstitialAd");
  return false;
}

void QueueAdAdapter::showNative(float, float, float, float, const std::string&) { notBuilt("showNative"); }

void QueueAdAdapter::hideNative() { notBuilt("hideNative"); }

void QueueAdAdapter::showSplash() { notBuilt("showSplash"); }

}  // namespace KavoGames::ad
