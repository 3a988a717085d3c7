#pragma once
// The plain types of the ad contract: ad kinds, placements and the multicast callbacks of listeners.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace KavoGames::ad {

enum class AdType : std::int32_t { INTERSTITIAL = 0, REWARD_AD = 1 };

/// A callback value holding any number of targets, invoked in the order they were added; an empty
/// value means no callback. A target that throws stops the call and the exception travels on.
template <class... Args>
class Multicast {
 public:
  using Target = std::function<void(Args...)>;

  Multicast() = default;
  Multicast(Target target) { add(std::move(target)); }  // NOLINT: implicit like a delegate

  /// Appends `target` (an empty function is ignored).
  void add(Target target) {
    if (target) targets_.push_back(std::move(target));
  }
  Multicast& operator+=(Target target) {
    add(std::move(target));
    return *this;
  }
  /// True when at least one target is set.
  explicit operator bool() const noexcept { return !targets_.empty(); }
  /// Calls every target in order; a copy is walked so that a target may change this value.
  void operator()(Args... args) const {
    const std::vector<Target> snapshot = targets_;
    for (const Target& target : snapshot) target(args...);
  }

 private:
  std::vector<Target> targets_;
};

/// (codeID): success, show, click, dismiss, complete, close.
using TTListenerParams1 = Multicast<const std::string&>;
/// (codeID, message): errors.
using TTListenerParams2 = Multicast<const std::string&, const std::string&>;

/// One unit of an ad network for the queue adapter.
struct AdPlacementConfig {
  std::string adID;         // which adapter
  std::string placementID;  // the network's unit identifier
  AdType type = AdType::INTERSTITIAL;
};

/// Load state of one placement.
struct AdPlacementInstance {
  AdPlacementConfig config;
  bool loaded = false;
  bool loading = false;
};

}  // namespace KavoGames::ad
