/*
 * Checks an audio backend that starts silent and moves to a real device when open_device is
 * called. Voices are started before and after that call, and the ids handed out earlier must keep
 * working on the device. SDL's dummy driver stands in for hardware; tests that need an open device
 * skip when it does not open.
 */
#include "engine/audio/deferred_device_audio.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "audio_test_files.h"
#include "support/log_capture.h"

namespace {

class DeferredDeviceAudioTest : public ::testing::Test {
 protected:
  DeferredDeviceAudioTest() {
    // The variable belongs to the whole process and one test below points it at a driver that does
    // not exist, so it is set again for each test.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    files_.write_sine("merge");
    files_.write_sine("bgm", 0.5);
  }

  test_support::LogCapture log_;
  AudioTestFiles files_;
  engine::DeferredDeviceAudio audio_{files_.resolver()};
};

TEST_F(DeferredDeviceAudioTest, IsSilentUntilTheDeviceOpens) {
  const engine::VoiceId music = audio_.play("bgm", 0.5f, true);
  const engine::VoiceId once = audio_.play("merge", 1.0f, false);
  EXPECT_TRUE(audio_.silent());
  EXPECT_TRUE(audio_.is_playing(music));
  // While silent, a looping voice counts as playing but a one-shot does not, so only loops are
  // left to carry over.
  EXPECT_FALSE(audio_.is_playing(once));
  EXPECT_TRUE(log_.lines(engine::LogType::Message).empty()) << "no device is tried yet";
}

TEST_F(DeferredDeviceAudioTest, MusicStartedBeforeTheDeviceGoesOnOnIt) {
  const engine::VoiceId music = audio_.play("bgm", 0.5f, true);
  const engine::VoiceId stopped = audio_.play("bgm", 0.5f, true);
  // Stopped before the device opens, this voice must not come back to life when the music is
  // carried over.
  audio_.stop(stopped);
  audio_.open_device();
  if (audio_.silent()) GTEST_SKIP() << "the dummy audio driver does not open here";

  EXPECT_TRUE(audio_.is_playing(music));
  EXPECT_FALSE(audio_.is_playing(stopped));
  // The id from the silent phase has to steer the voice now on the device.
  audio_.set_volume(music, 0.2f);
  audio_.stop(music);
  EXPECT_FALSE(audio_.is_playing(music));
}

TEST_F(DeferredDeviceAudioTest, VoicesAfterTheDeviceOpensNeverMeetEarlierOnes) {
  const engine::VoiceId before = audio_.play("bgm", 1.0f, true);
  audio_.open_device();
  if (audio_.silent()) GTEST_SKIP() << "the dummy audio driver does not open here";

  const engine::VoiceId after = audio_.play("bgm", 1.0f, true);
  ASSERT_NE(after, 0u);
  // Ids from both phases are in use together, so a repeated one would make stop() hit the wrong
  // voice.
  EXPECT_NE(after, before);
  audio_.stop(after);
  EXPECT_TRUE(audio_.is_playing(before)) << "stopping the new voice leaves the carried one";
  EXPECT_FALSE(audio_.is_playing(after));
  audio_.stop_all();
  EXPECT_FALSE(audio_.is_playing(before));
}

TEST_F(DeferredDeviceAudioTest, WithoutADeviceCarriesOnSilentAndOpensOnce) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  const engine::VoiceId music = audio_.play("bgm", 1.0f, true);
  audio_.open_device();
  // The second call must not try again: the single message counted below shows it.
  audio_.open_device();
  EXPECT_TRUE(audio_.silent());
  EXPECT_TRUE(audio_.is_playing(music)) << "the silent backend still follows the music";
  EXPECT_EQ(log_.lines(engine::LogType::Message).size(), 1u);
  // An unknown clip gives 0, the id for no voice, even with no device.
  EXPECT_EQ(audio_.play("missing", 1.0f, false), 0u);
}

}  // namespace
