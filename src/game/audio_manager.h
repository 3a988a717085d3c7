#pragma once
// The one-shot sounds and the music of the game. Until they are heard, each call is logged and
// recorded.

#include <string>
#include <vector>

#include "game/game_instance.h"

class AudioManager : public GameInstance<AudioManager> {
 public:
  /// Every call by its clip or switch name ("mergeClip", "playBgm", ...), oldest first.
  std::vector<std::string> calls;

  void playBallToBallClip();
  void playButtonClip();
  void playFailClip();
  void playMergeClip();
  void playComboClip();
  void playGoToLockClip();
  void playNuclearClip();
  void playBoomClip();
  void playRedClip();
  void playBgm();
  void stopBgm();
  void stopSound();
  void startSound();

 private:
  void record(std::string call);
};
