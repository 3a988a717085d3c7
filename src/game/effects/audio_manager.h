#pragma once
// The one-shot sounds and the background music. One-shots play on the effects source of the
// manager's own object, music loops on a source of its own, so that switching sound off leaves
// the music playing and the other way round. The switches are not stored.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/resources/resources.h"
#include "engine/scene/life.h"
#include "game/game_instance.h"

class AudioManager : public GameInstance<AudioManager> {
 public:
  /// The clips, as resource paths.
  std::string ballToBallClip = "Sounds/ballToBall";
  std::string buttonClip = "Sounds/button";
  std::string failClip = "Sounds/fail";
  std::string mergeClip = "Sounds/merge";
  std::string comboClip = "Sounds/combo";
  std::string goToLockClip = "Sounds/goToLock";
  std::string nuclearClip = "Sounds/nuclear";
  std::string boomClip = "Sounds/boom";
  std::string redClip = "Sounds/red";
  std::string completeGoalClip = "Sounds/completeGoal";  // the level-up cheer
  /// The music, looped on bgmAudio.
  std::string bgmClip = "Sounds/bgm";

  /// The effects source on this object and the music source; null until audio is connected.
  engine::Ref<engine::AudioSource> soundAudio;
  engine::Ref<engine::AudioSource> bgmAudio;

  /// Makes the two sources on `audio` (which must outlive the scene); the music starts on the
  /// first frame, or at once when that has passed.
  void setAudio(engine::Audio& audio);

  void playBallToBallClip();
  void playButtonClip();
  void playFailClip();
  void playMergeClip();
  void playComboClip();
  void playGoToLockClip();
  void playNuclearClip();
  void playBoomClip();
  void playRedClip();
  void playCompleteGoalClip();
  /// Starts the music.
  void playBgm();
  /// Stops the music.
  void stopBgm();
  /// Switches one-shot sounds off: nothing plays or is queued until startSound.
  void stopSound();
  /// Switches one-shot sounds on again.
  void startSound();

 protected:
  void start() override;

 private:
  void playClip(const std::string& clip);

  bool started_ = false;
};

/// Gives the scene's AudioManager its backend; `audio` must outlive the scene.
void connect_game_audio(engine::Audio& audio);
/// Finds clip files ("Sounds/merge" -> <folder>/Sounds/merge.wav, .ogg) in `resources`' folders;
/// `resources` must outlive the resolver.
[[nodiscard]] engine::ClipResolver game_clip_resolver(const engine::Resources& resources);
