#pragma once
// The silent backend, for headless runs, CI and machines without an audio device: nothing is
// heard, and the recent voices that would have played are recorded so that tests can check the
// sounds.

#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/audio/audio.h"
#include "engine/audio/clip_finder.h"
#include "engine/log/bounded_record.h"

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

  /// The recent voices, oldest first.
  [[nodiscard]] const BoundedRecord<SilentPlay>& plays() const noexcept { return plays_; }
  /// Forgets the record (voices that loop stop).
  void clear_plays() noexcept;

 private:
  /// The record's entry of `voice`, or nullptr once it has been forgotten.
  [[nodiscard]] SilentPlay* find(VoiceId voice);

  ClipFinder clips_;
  BoundedRecord<SilentPlay> plays_;
  // Looping voices not yet stopped: they play on after the record forgets them.
  std::unordered_set<VoiceId> looping_;
  VoiceId next_voice_ = 1;
};

}  // namespace engine
