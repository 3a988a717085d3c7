/*
 * Plays the game's clips into a silent sound device that records each play, and reads that record
 * to see what would have been heard. The resolver finds the clips by name in the resources, so a
 * missing file shows up as a play that was never recorded. Sound and music have separate switches,
 * which the tests turn in both directions.
 */
#include "game/effects/audio_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/silent_audio.h"
#include "engine/prefs/prefs.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/time/frame_clock.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class AudioManagerTest : public ::testing::Test {
 protected:
  // The preferences are installed before the component exists, and the device is connected before
  // the first frame, on which the music starts.
  void SetUp() override {
    engine::Prefs::install(&prefs);
    audio = &scene.create("Managers").add_component<AudioManager>();
    connect_game_audio(sounds);
    scene.tick(kFrame, kFrame);
  }

  // Counts finished plays as well as running ones, so the number only grows during a test.
  [[nodiscard]] int played(const std::string& clip) const {
    return static_cast<int>(std::count_if(sounds.plays().begin(), sounds.plays().end(),
                                          [&](const engine::SilentPlay& p) { return p.clip == clip; }));
  }
  [[nodiscard]] bool musicPlaying() const {
    return std::any_of(sounds.plays().begin(), sounds.plays().end(),
                       [&](const engine::SilentPlay& p) { return p.clip == audio->bgmClip && p.playing; });
  }

  // Members are built in this order: the device's resolver needs the resources, and the scene
  // needs the clock. The scene is destroyed before all of them.
  engine::Prefs prefs;
  engine::Resources resources{{}};
  engine::SilentAudio sounds{game_clip_resolver(resources)};
  engine::FrameClock clock;
  engine::Scene scene{clock};
  AudioManager* audio = nullptr;
};

TEST_F(AudioManagerTest, EveryClipPlaysItsOwnGeneratedSoundOnce) {
  const std::vector<std::pair<std::function<void()>, std::string>> clips{
      {[&] { audio->playBallToBallClip(); }, audio->ballToBallClip},
      {[&] { audio->playButtonClip(); }, audio->buttonClip},
      {[&] { audio->playFailClip(); }, audio->failClip},
      {[&] { audio->playMergeClip(); }, audio->mergeClip},
      {[&] { audio->playComboClip(); }, audio->comboClip},
      {[&] { audio->playGoToLockClip(); }, audio->goToLockClip},
      {[&] { audio->playNuclearClip(); }, audio->nuclearClip},
      {[&] { audio->playBoomClip(); }, audio->boomClip},
      {[&] { audio->playRedClip(); }, audio->redClip},
  };
  for (const auto& [play, clip] : clips) {
    play();
    // Exactly one also proves that no two entries share a clip name, as the second of them would
    // count 2.
    EXPECT_EQ(played(clip), 1) << clip << " (a clip the resources lack is not recorded)";
    EXPECT_FALSE(sounds.plays().back().loop) << clip;
  }
  EXPECT_TRUE(musicPlaying()) << "the music starts on the first frame and loops";
}

TEST_F(AudioManagerTest, SoundAndMusicSwitchOffSeparately) {
  audio->stopSound();
  audio->playMergeClip();
  EXPECT_EQ(played(audio->mergeClip), 0) << "not played while sound is off";
  EXPECT_TRUE(musicPlaying()) << "the music goes on";
  audio->startSound();
  // A sound asked for while the switch is off is dropped, not kept for later.
  EXPECT_EQ(played(audio->mergeClip), 0) << "nothing was queued";
  audio->playMergeClip();
  EXPECT_EQ(played(audio->mergeClip), 1);

  audio->stopBgm();
  EXPECT_FALSE(musicPlaying());
  audio->playMergeClip();
  EXPECT_EQ(played(audio->mergeClip), 2) << "sounds still play with the music off";
  audio->playBgm();
  EXPECT_TRUE(musicPlaying());
}

TEST_F(AudioManagerTest, TheSwitchesAreNotStored) {
  audio->stopSound();
  audio->stopBgm();
  audio->startSound();
  audio->playBgm();
  // Both switches were turned off and on again, and neither direction may write an entry.
  EXPECT_TRUE(prefs.entries().empty()) << "no preference key for either switch";
}

TEST_F(AudioManagerTest, TheResolverStaysInsideTheResourceFolders) {
  const engine::ClipResolver resolve = game_clip_resolver(resources);
  EXPECT_TRUE(resolve("Sounds/merge").has_value());
  EXPECT_FALSE(resolve("Sounds/none").has_value());
  // Names that climb out with "..", absolute paths and the empty name give no clip, just like an
  // unknown sound.
  EXPECT_FALSE(resolve("../resources/Sounds/merge").has_value());
  EXPECT_FALSE(resolve("/etc/passwd").has_value());
  EXPECT_FALSE(resolve("").has_value());
}

}  // namespace
