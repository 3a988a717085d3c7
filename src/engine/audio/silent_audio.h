#pragma once
// The silent backend, for headless runs, CI and machines without an audio device: nothing is
// heard, and every voice that would have played is recorded so that tests can check the sounds.

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/clip_finder.h"

namespace engine {

/// One voice that would have played.
struct SilentPlay {
  VoiceId voice = 0;
  std::string clip;
  float volume = 1.0f;  // the latest volume
  bool loop = false;
  bool playing = false;  // a looping voice not yet stopped
};

class SilentAudio final : public Audio {
 public:
  /// Clips are still looked up, so a missing clip is logged and skipped as with a device.
  explicit SilentAudio(ClipResolver resolve) : clips_(std::move(resolve)) {}

  /// A looping voice plays until stopped; a one-shot counts as finished at once.
  [[nodiscard]] VoiceId play(std::string_view clip, float volume, bool loop) override;
  void stop(VoiceId voice) override;
  void set_volume(VoiceId voice, float volume) override;
  [[nodiscard]] bool is_playing(VoiceId voice) const override;
  void stop_all() override;
  [[nodiscard]] bool silent() const noexcept override { return true; }

  /// Every voice started so far, oldest first.
  [[nodiscard]] const std::vector<SilentPlay>& plays() const noexcept { return plays_; }
  /// Forgets the record (voices that loop stop).
  void clear_plays() noexcept { plays_.clear(); }

 private:
  [[nodiscard]] SilentPlay* find(VoiceId voice);

  ClipFinder clips_;
  std::vector<SilentPlay> plays_;
  VoiceId next_voice_ = 1;
};

}  // namespace engine
