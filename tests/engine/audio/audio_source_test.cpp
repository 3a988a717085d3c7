/*
 * Drives two AudioSource components on one game object against the silent backend, which records
 * each accepted play instead of sounding it. The tests act on the sources or their object, then
 * read that record: how many plays there are, at what volume, and whether they still run. A
 * refused request therefore shows as a record that did not grow.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "audio_test_files.h"
#include "engine/audio/silent_audio.h"
#include "engine/scene/scene.h"
#include "support/log_capture.h"

namespace {

// The sound manager's layout: one source for effects, one for looping music.
class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    files_.write_sine("merge");
    files_.write_sine("bgm");
    music_.set_clip("bgm");
    music_.set_loop(true);
  }

  // Counts plays that have ended as well as running ones, so the number only tells how many
  // requests were accepted.
  [[nodiscard]] std::size_t plays_of(std::string_view clip) const {
    std::size_t count = 0;
    for (const auto& p : audio_.plays()) count += p.clip == clip ? 1 : 0;
    return count;
  }

  // The order of these members matters: the resolver given to audio_ points back at files_, and
  // the sources refer to audio_. Members are destroyed in reverse, so the scene goes before the
  // backend and the backend before the files.
  test_support::LogCapture log_;
  AudioTestFiles files_;
  engine::SilentAudio audio_{files_.resolver()};
  engine::FrameClock clock_;
  engine::Scene scene_{clock_};
  engine::GameObject& manager_ = scene_.create("AudioManager");
  engine::AudioSource& sound_ = manager_.add_component<engine::AudioSource>(audio_);
  // A second component of the same type is added beside the first and does not replace it; the
  // tests switch the two independently.
  engine::AudioSource& music_ = manager_.add_component<engine::AudioSource>(audio_);
};

TEST_F(AudioSourceTest, OneShotsMixAtSourceVolumeTimesScale) {
  sound_.set_volume(0.5f);
  sound_.play_one_shot("merge", 0.5f);
  sound_.play_one_shot("merge");
  ASSERT_EQ(audio_.plays().size(), 2u);
  // Source volume 0.5 times scale 0.5 gives 0.25; without a scale the source volume stays as it
  // is.
  EXPECT_FLOAT_EQ(audio_.plays()[0].volume, 0.25f);
  EXPECT_FLOAT_EQ(audio_.plays()[1].volume, 0.5f);
  EXPECT_FALSE(audio_.plays()[0].loop);
}

TEST_F(AudioSourceTest, SoundSwitchedOffPlaysNothingWhileTheMusicGoesOn) {
  music_.play();
  sound_.set_enabled(false);
  sound_.play_one_shot("merge");
  EXPECT_EQ(plays_of("merge"), 0u) << "a disabled source must neither play nor queue";
  EXPECT_TRUE(music_.is_playing());
  sound_.set_enabled(true);
  sound_.play_one_shot("merge");
  EXPECT_EQ(plays_of("merge"), 1u) << "only the new request plays, nothing queued before";
}

TEST_F(AudioSourceTest, MusicSwitchedOffStopsItWhileSoundsStillPlay) {
  music_.play();
  ASSERT_TRUE(music_.is_playing());
  music_.stop();
  EXPECT_FALSE(music_.is_playing());
  EXPECT_FALSE(audio_.plays().back().playing);
  sound_.play_one_shot("merge");
  EXPECT_EQ(plays_of("merge"), 1u);
}

TEST_F(AudioSourceTest, DisablingOrDeactivatingStopsWhatTheSourcePlays) {
  music_.play();
  music_.set_enabled(false);
  EXPECT_FALSE(music_.is_playing());
  music_.set_enabled(true);
  music_.play();
  // Deactivating the object has to silence a source that is itself still enabled.
  manager_.set_active(false);
  EXPECT_FALSE(music_.is_playing());
  music_.play();
  sound_.play_one_shot("merge");
  // The two plays are the music starts made while the object was active; both later requests left
  // no entry.
  EXPECT_EQ(audio_.plays().size(), 2u) << "an inactive object plays nothing";
}

TEST_F(AudioSourceTest, VolumeChangesReachTheMusicThatPlays) {
  music_.play();
  music_.set_volume(0.4f);
  EXPECT_FLOAT_EQ(audio_.plays().back().volume, 0.4f);
  // Volumes above 1 are clamped, so 2.0 reads back as 1.0.
  music_.set_volume(2.0f);
  EXPECT_FLOAT_EQ(music_.volume(), 1.0f);
}

TEST_F(AudioSourceTest, PlayRestartsTheClipInsteadOfLayeringIt) {
  music_.play();
  music_.play();
  ASSERT_EQ(audio_.plays().size(), 2u);
  // The first play must be ended by the second, or the music would sound twice over itself.
  EXPECT_FALSE(audio_.plays()[0].playing);
  EXPECT_TRUE(audio_.plays()[1].playing);
}

TEST_F(AudioSourceTest, AMissingClipIsLoggedAndSkipped) {
  sound_.play_one_shot("nuclear");
  // A clip that does get found shows that the failed request did not block the source.
  sound_.play_one_shot("merge");
  EXPECT_EQ(plays_of("nuclear"), 0u);
  EXPECT_EQ(plays_of("merge"), 1u);
  EXPECT_EQ(log_.lines(engine::LogType::Error).size(), 1u);
}

}  // namespace
