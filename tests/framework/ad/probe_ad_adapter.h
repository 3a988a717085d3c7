/*
 * Lets a test see which ad calls reach which adapter. A record from probeRecord goes through the
 * registry to a new probe, whose init keeps the record; from then on its calls are written to the
 * journal under the record's label. Readiness flows the other way, from the journal's tables to
 * the caller. The journal is static and shared by all probes, so it must be reset before each
 * test, and it has no lock, so probes must be called from one thread at a time.
 */
#pragma once
// A stand-in for an outside ad network SDK: records every call in one journal as "label:call"
// (label = the record's appID, else its adID) and answers readiness from a table set by the test.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/ad/ad_adapter_registry.h"
#include "framework/ad/i_ad_adapter.h"

namespace ad_test {

using namespace KavoGames::ad;

struct ProbeJournal {
  static inline std::vector<std::string> calls;
  static inline std::map<std::string, bool> rewardReady;        // by label
  static inline std::map<std::string, bool> interstitialReady;  // by label
  // Holds the listener of the latest show per label, so a test can fire it as a network would. It
  // stays alive here until reset or the next show.
  static inline std::map<std::string, ShowListenerPtr> lastShowListener;

  static void reset() {
    calls.clear();
    rewardReady.clear();
    interstitialReady.clear();
    lastShowListener.clear();
  }
  /// The calls whose text is exactly `call` (the label left out).
  [[nodiscard]] static std::vector<std::string> who(const std::string& call) {
    std::vector<std::string> labels;
    for (const std::string& c : calls) {
      // The label ends at the first colon, so labels must not contain one. "A:showNative 1 2 3 4
      // n" splits into "A" and "showNative 1 2 3 4 n".
      const auto colon = c.find(':');
      if (c.substr(colon + 1) == call) labels.push_back(c.substr(0, colon));
    }
    return labels;
  }
};

class ProbeAdAdapter final : public IQueueAdAdapter {
 public:
  void init(const std::string&, const std::string&, const AdConfig& config) override {
    config_ = config;
    note("init");
  }
  void preloadRewardVideoAd(bool, LoadListenerPtr, bool isIgnoreReady) override {
    // The exclamation mark records that readiness was to be ignored, so the two kinds of preload
    // never compare equal.
    note(isIgnoreReady ? "preloadReward!" : "preloadReward");
  }
  void preloadInterstitialAd(int, int, bool, LoadListenerPtr, bool isIgnoreReady) override {
    note(isIgnoreReady ? "preloadInterstitial!" : "preloadInterstitial");
  }
  void hideBanner() override { note("hideBanner"); }
  void showBannerAd(int, int, bool, ShowListenerPtr) override { note("showBanner"); }
  void showInterstitialAd(ShowListenerPtr listener, const std::string& position) override {
    ProbeJournal::lastShowListener[label()] = listener;
    note("showInterstitial " + position);
  }
  void showRewardVideo(ShowListenerPtr listener, const std::string& position) override {
    // The probe only keeps the listener and never fires it; closing or dismissing is left to the
    // test.
    ProbeJournal::lastShowListener[label()] = listener;
    note("showReward " + position);
  }
  bool canShowRewardAd() override {
    note("canShowReward");
    // A label missing from the table is inserted as false, so an adapter is not ready unless the
    // test says so.
    return ProbeJournal::rewardReady[label()];
  }
  bool canShowInterstitialAd() override {
    note("canShowInterstitial");
    return ProbeJournal::interstitialReady[label()];
  }
  void showNative(float x, float y, float w, float h, const std::string& position) override {
    // The casts cut fractions off, so the text stays easy to compare but differences below one
    // unit are not seen.
    note("showNative " + std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y)) +
         " " + std::to_string(static_cast<int>(w)) + " " + std::to_string(static_cast<int>(h)) + " " +
         position);
  }
  void hideNative() override { note("hideNative"); }
  void showSplash() override { note("showSplash"); }
  std::optional<AdConfig> getConfig() const override { return config_; }

  // Readiness by placement is always no and leaves no journal entry; the placement shows further
  // down do nothing either.
  bool canShowReward(const std::string&) override { return false; }
  bool canShowInterstitial(const std::string&) override { return false; }
  void preloadRewardVideoAd(const std::string& placementID, LoadListenerPtr) override {
    // The placement ID becomes part of the text, as in "x:preloadReward r1", which shows which
    // placement had its turn.
    note("preloadReward " + placementID);
  }
  void preloadInterstitialAd(const std::string& placementID, LoadListenerPtr) override {
    note("preloadInterstitial " + placementID);
  }
  void showInterstitialAd(const std::string&, ShowListenerPtr, const std::string&) override {}
  void showRewardVideo(const std::string&, ShowListenerPtr, const std::string&) override {}

 private:
  // Several probes can share one adID, so the appID tells them apart; records without one fall
  // back to the adID.
  [[nodiscard]] std::string label() const { return config_.appID.empty() ? config_.adID : config_.appID; }
  void note(const std::string& call) const { ProbeJournal::calls.push_back(label() + ":" + call); }

  AdConfig config_;
};

/// Registers the probe under `typeName` ("ProbeAdAdapter" serves adID "probe").
inline void registerProbe(const std::string& typeName = "ProbeAdAdapter") {
  // Each SetUp registers the same name again. The factory makes a new probe per record, so probes
  // share nothing but the journal.
  RegisterAdAdapter(typeName, [] { return std::make_unique<ProbeAdAdapter>(); });
}

/// A probe record labelled `label`, with the enable flags given.
struct Flags {
  // All off by default, so a test names only the flags it turns on.
  bool reward = false, interstitial = false, banner = false, native = false, splash = false;
};
inline AdConfig probeRecord(const std::string& label, Flags flags) {
  AdConfig record;
  // Must match the default name given to registerProbe, or the registry finds no factory for the
  // record.
  record.adID = "probe";
  record.appID = label;
  record.enableReward = flags.reward;
  record.enableInterstitial = flags.interstitial;
  record.enableBanner = flags.banner;
  record.enableNative = flags.native;
  record.enableSplash = flags.splash;
  return record;
}

}  // namespace ad_test
