#pragma once
// The SDL2_mixer backend: clips are decoded once and cached by resource path, and each voice
// plays on a mixer channel of its own, so that one-shots mix and looping voices go on.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/clip_finder.h"

struct Mix_Chunk;

namespace engine {

class SdlAudio final : public Audio {
  class Key {
    Key() = default;
    friend class SdlAudio;
  };

 public:
  struct Opened {
    std::unique_ptr<SdlAudio> audio;  // null when the device did not open
    std::string error;                // why not
  };
  /// Opens the audio device (SDL_AUDIODRIVER picks the driver). One may be open per process.
  [[nodiscard]] static Opened open(ClipResolver resolve);

  SdlAudio(Key key, ClipResolver resolve);
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;
  /// Stops every voice and closes the device.
  ~SdlAudio() override;

  [[nodiscard]] VoiceId play(std::string_view clip, float volume, bool loop) override;
  void stop(VoiceId voice) override;
  void set_volume(VoiceId voice, float volume) override;
  [[nodiscard]] bool is_playing(VoiceId voice) const override;
  void stop_all() override;
  [[nodiscard]] bool silent() const noexcept override { return false; }

 private:
  struct ChunkFree {
    void operator()(Mix_Chunk* chunk) const noexcept;
  };
  using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkFree>;

  [[nodiscard]] static ChunkPtr load_chunk(const std::filesystem::path& file);
  /// The decoded clip; null (logged once) when it cannot be found or decoded.
  [[nodiscard]] Mix_Chunk* chunk_for(std::string_view clip);
  [[nodiscard]] static int free_channel();
  [[nodiscard]] int channel_of(VoiceId voice) const;

  ClipFinder clips_;
  std::map<std::string, ChunkPtr, std::less<>> chunks_;  // a null chunk marks a clip that cannot play
  std::vector<VoiceId> channel_voice_;                   // the voice last started on each channel
  VoiceId next_voice_ = 1;
};

}  // namespace engine
