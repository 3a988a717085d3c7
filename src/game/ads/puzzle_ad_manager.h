#pragma once
// The game's ad façade: a rewarded video under a position name with the reward counters, the wheel's
// ad task and the new-user events after it is closed, or a tip saying why no video is shown.

#include <functional>
#include <string>

#include "framework/core/kavogames_singleton_component.h"

class PuzzleADManager : public KavoGames::Singleton::SingletonComponent<PuzzleADManager> {
 public:
  /// Requests in a row that found no ready video.
  int failedShowCount = 0;

  /// Shows a rewarded video at `position`; `callback` (may be empty) runs on each close event.
  void ShowRewardVideo(const std::string& position, std::function<void()> callback);
  /// Shows an interstitial at `position`; `callback` (may be empty) runs when it closes.
  void ShowInterstitialVideo(const std::string& position, std::function<void()> callback);

 private:
  void rewardSteps(const std::function<void()>& callback);
  void showTip(const std::string& text);
};
