/*
 * Plays a clip on the silent audio backend and reads back its record of plays to check what would
 * have been heard. The fixture writes one sound file, which the tests play by name and the audio
 * object finds through the resolver of the same file set. Voice ids returned by play are then used
 * to change the volume, stop the voice or ask whether it still runs, while a log capture shows
 * which calls were reported as errors.
 */
#include "engine/audio/silent_audio.h"

#include <gtest/gtest.h>

#include <cmath>

#include "audio_test_files.h"
#include "support/log_capture.h"

namespace {

class SilentAudioTest : public ::testing::Test {
 protected:
  SilentAudioTest() { files_.write_sine("merge"); }

  // The capture is built first, so it is there before anything can be logged, and files_ comes
  // before audio_, whose initializer asks it for the resolver.
  test_support::LogCapture log_;
  AudioTestFiles files_;
  engine::SilentAudio audio_{files_.resolver()};
};

TEST_F(SilentAudioTest, RecordsClipVolumeAndLoopOfEveryVoice) {
  const engine::VoiceId once = audio_.play("merge", 0.5f, false);
  const engine::VoiceId looped = audio_.play("merge", 0.25f, true);
  ASSERT_NE(once, 0u);
  ASSERT_NE(looped, 0u);
  EXPECT_NE(once, looped);
  ASSERT_EQ(audio_.plays().size(), 2u);
  EXPECT_EQ(audio_.plays()[0].clip, "merge");
  EXPECT_FLOAT_EQ(audio_.plays()[0].volume, 0.5f);
  EXPECT_FALSE(audio_.plays()[0].loop);
  EXPECT_TRUE(audio_.plays()[1].loop);
  EXPECT_TRUE(audio_.silent());
}

TEST_F(SilentAudioTest, ALoopingVoicePlaysUntilStoppedAndAOneShotIsOverAtOnce) {
  const engine::VoiceId once = audio_.play("merge", 1.0f, false);
  const engine::VoiceId looped = audio_.play("merge", 1.0f, true);
  EXPECT_FALSE(audio_.is_playing(once));
  EXPECT_TRUE(audio_.is_playing(looped));
  audio_.set_volume(looped, 0.3f);
  EXPECT_FLOAT_EQ(audio_.plays()[1].volume, 0.3f);
  audio_.stop(looped);
  EXPECT_FALSE(audio_.is_playing(looped));
  EXPECT_FALSE(audio_.plays()[1].playing);
}

TEST_F(SilentAudioTest, TheRecordKeepsTheNewestVoicesAndForgottenLoopsPlayOn) {
  const engine::VoiceId music = audio_.play("merge", 0.5f, true);
  // The loop below takes its length from the record's own capacity. With the music that makes kept
  // + 11 plays, so the music and the first ten one-shots fall out.
  const std::size_t kept = audio_.plays().capacity();
  engine::VoiceId last = 0;
  for (std::size_t i = 0; i < kept + 10; ++i) last = audio_.play("merge", 1.0f, false);
  ASSERT_EQ(audio_.plays().size(), kept) << "a long run keeps a bounded record";
  EXPECT_EQ(audio_.plays().back().voice, last);
  // Ids rise by one per play, so with room for 4 and a last id of 15 the oldest entry kept is 12.
  EXPECT_EQ(audio_.plays().front().voice, last - kept + 1);
  EXPECT_TRUE(audio_.is_playing(music)) << "the music loops on after its entry is forgotten";
  audio_.set_volume(music, 0.1f);
  audio_.stop(music);
  EXPECT_FALSE(audio_.is_playing(music));
}

TEST_F(SilentAudioTest, AMissingClipIsLoggedOnceAndNotRecorded) {
  // Id 0 means that no voice was started. The second attempt shows that repeating a missing clip
  // adds no further error.
  EXPECT_EQ(audio_.play("Audio/missing", 1.0f, false), 0u);
  EXPECT_EQ(audio_.play("Audio/missing", 1.0f, false), 0u);
  EXPECT_TRUE(audio_.plays().empty()) << "a clip that cannot play must not look as if it played";
  const auto errors = log_.lines(engine::LogType::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("'Audio/missing'"), std::string::npos);
}

TEST_F(SilentAudioTest, VolumesAreClampedToZeroToOne) {
  const std::pair<float, float> cases[] = {
      {-0.5f, 0.0f}, {0.0f, 0.0f}, {0.7f, 0.7f}, {1.0f, 1.0f}, {3.0f, 1.0f}};
  for (const auto& [given, kept] : cases) {
    // Emptying the record makes entry 0 the voice of this case.
    audio_.clear_plays();
    (void)audio_.play("merge", given, false);
    EXPECT_FLOAT_EQ(audio_.plays().at(0).volume, kept) << "for volume " << given;
  }
  // NaN compares false with both bounds, so a plain clamp may let it through. It becomes full
  // volume, and the single error also shows that the out-of-range volumes above were clamped
  // without one.
  audio_.clear_plays();
  (void)audio_.play("merge", std::nanf(""), false);
  EXPECT_FLOAT_EQ(audio_.plays().at(0).volume, 1.0f);
  EXPECT_EQ(log_.lines(engine::LogType::Error).size(), 1u) << "a volume that is not a number is an error";
}

}  // namespace
