#pragma once
// Game-wide flags of the play field and the two static calls of the game: the milestone events
// and the immediate ad preload.

#include <optional>

#include "framework/tracking/track_parameters.h"
#include "game/play/mlp_key.h"

using EventParameters = KavoGames::Tracking::TrackParameters;

class GlobalSetting {
 public:
  /// The target number is built; no new ball to shoot is created while set.
  static inline bool isAchievement = false;
  /// Aiming and shooting ignore input while set (the level change).
  static inline bool isStopOperation = false;
  /// The game is lost; prevents a second game-over.
  static inline bool isLose = false;
  /// A combo was announced since the last merge; merges then start no scale pulse.
  static inline bool isInCombo = false;

  /// Sends the milestone `key` when the game configuration opens them (with `isNew`: once per
  /// installation, marked by an int preference named after the member).
  static void trackMLP(MLPKEY key, bool isNew, std::optional<EventParameters> parameters);
  /// Preloads one rewarded and one interstitial ad now when the manual-load switch is on.
  static void preloadAD();

  /// Clears the four flags (a new game scene).
  static void resetFlags() noexcept;

  /// The preload requests made so far (counted whether or not the ad manager exists yet).
  static inline int preloadCount = 0;
};
