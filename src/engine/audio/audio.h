#pragma once
// The audio seam: clips named by resource path play as voices that mix (several at once), once or
// looping. One backend drives SDL2_mixer; the silent backend plays nothing and records instead.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

namespace engine {

/// Finds the sound file of a clip resource path ("Audio/merge"); nullopt when there is none.
using ClipResolver = std::function<std::optional<std::filesystem::path>(std::string_view)>;

/// A playing (or finished) voice; 0 is no voice.
using VoiceId = std::uint64_t;

class Audio {
 public:
  virtual ~Audio() = default;

  /// Starts `clip` at `volume` (0..1) over whatever plays, once or looping until stopped. 0, with
  /// the clip logged once, when the clip cannot be found or loaded.
  [[nodiscard]] virtual VoiceId play(std::string_view clip, float volume, bool loop) = 0;
  /// Stops `voice` if it still plays.
  virtual void stop(VoiceId voice) = 0;
  /// Changes the volume (0..1) of `voice` while it plays.
  virtual void set_volume(VoiceId voice, float volume) = 0;
  /// True while `voice` plays.
  [[nodiscard]] virtual bool is_playing(VoiceId voice) const = 0;
  /// Stops every voice.
  virtual void stop_all() = 0;
  /// True when nothing reaches a device (headless, or no audio device).
  [[nodiscard]] virtual bool silent() const noexcept = 0;
};

/// `volume` clamped to 0..1; a value that is not a number gives 1 with a logged error.
[[nodiscard]] float clamp_volume(float volume);

}  // namespace engine
