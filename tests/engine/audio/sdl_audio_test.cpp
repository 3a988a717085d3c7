/*
 * Tests the SDL mixer backend itself, then the open_audio function that chooses between it and the
 * silent one. The fixture opens a device for each test with one short clip, one longer clip and
 * one undecodable file ready in the folder. The open_audio tests use no fixture, so they set the
 * driver variable themselves before opening.
 */
#include "engine/audio/sdl_audio.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "audio_test_files.h"
#include "engine/audio/open_audio.h"
#include "support/log_capture.h"

namespace {

// The dummy driver opens a real mixer without sound hardware; tests skip where even it cannot open.
class SdlAudioTest : public ::testing::Test {
 protected:
  // Opening happens here and not in a constructor because a skip in SetUp also keeps the test body
  // from running, so the bodies can use audio_ without a null check.
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    files_.write_sine("merge");
    files_.write_sine("bgm", 0.5);
    files_.write_garbage("broken");
    engine::SdlAudio::Opened opened = engine::SdlAudio::open(files_.resolver());
    if (!opened.audio) GTEST_SKIP() << "the dummy audio driver does not open here: " << opened.error;
    audio_ = std::move(opened.audio);
  }

  test_support::LogCapture log_;
  AudioTestFiles files_;
  // Declared last, so the device closes before the sound files and the log capture go away.
  std::unique_ptr<engine::SdlAudio> audio_;
};

TEST_F(SdlAudioTest, PlaysAWavClipSeveralTimesAtOnce) {
  EXPECT_FALSE(audio_->silent());
  const engine::VoiceId first = audio_->play("merge", 1.0f, false);
  const engine::VoiceId second = audio_->play("merge", 0.5f, false);
  const engine::VoiceId third = audio_->play("bgm", 0.5f, false);
  EXPECT_NE(first, 0u);
  EXPECT_NE(second, 0u);
  EXPECT_NE(third, 0u);
  // Playing a clip again gives it a new voice and does not reuse the running one.
  EXPECT_NE(first, second);
  EXPECT_TRUE(log_.lines(engine::LogType::Error).empty());
}

TEST_F(SdlAudioTest, ALoopingVoicePlaysUntilStopped) {
  const engine::VoiceId music = audio_->play("bgm", 0.8f, true);
  ASSERT_NE(music, 0u);
  EXPECT_TRUE(audio_->is_playing(music));
  audio_->set_volume(music, 0.2f);
  EXPECT_TRUE(audio_->is_playing(music));
  audio_->stop(music);
  EXPECT_FALSE(audio_->is_playing(music));
  // 0 is what a failed play returns, so asking about it must be harmless and answer no.
  EXPECT_FALSE(audio_->is_playing(0));
}

TEST_F(SdlAudioTest, MissingAndUndecodableClipsAreLoggedOnceAndGiveNoVoice) {
  // Four failing plays may leave only two error lines: the second round has to fail silently,
  // still returning 0.
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_EQ(audio_->play("missing", 1.0f, false), 0u);
    EXPECT_EQ(audio_->play("broken", 1.0f, false), 0u);
  }
  const auto errors = log_.lines(engine::LogType::Error);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("'missing' not found"), std::string::npos);
  EXPECT_NE(errors[1].find("'broken' cannot be decoded"), std::string::npos);
}

TEST_F(SdlAudioTest, OnlyOneDeviceOpensAtATime) {
  // The fixture's audio_ already holds the device, so this attempt must return no object and give
  // a reason.
  const engine::SdlAudio::Opened second = engine::SdlAudio::open(files_.resolver());
  EXPECT_EQ(second.audio, nullptr);
  EXPECT_FALSE(second.error.empty());
}

TEST(OpenAudioTest, WithoutADeviceCarriesOnSilentWithOneMessage) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  test_support::LogCapture log;
  // The null resolver is enough here because no clip is played.
  const std::unique_ptr<engine::Audio> audio = engine::open_audio(nullptr, engine::AudioOutput::Device);
  ASSERT_NE(audio, nullptr);
  EXPECT_TRUE(audio->silent());
  // The total of one, together with the single plain message, shows that a missing device is not
  // logged as an error.
  EXPECT_EQ(log.count(), 1u);
  EXPECT_EQ(log.lines(engine::LogType::Message).size(), 1u);
}

TEST(OpenAudioTest, HeadlessIsSilentWithoutTryingTheDevice) {
  // The driver named here is one that can open, so the silence comes from the Silent argument and
  // not from a failed device.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  test_support::LogCapture log;
  const std::unique_ptr<engine::Audio> audio = engine::open_audio(nullptr, engine::AudioOutput::Silent);
  EXPECT_TRUE(audio->silent());
  EXPECT_EQ(log.count(), 1u);
}

}  // namespace
