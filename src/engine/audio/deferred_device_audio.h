#pragma once
// The audio device, opened once the first frame is shown instead of before it (a failing driver
// probe takes about 100 ms). Until then nothing is heard; the looping voices started meanwhile
// (the music) go on on the device when it opens, and every voice id handed out stays valid.

#include <memory>
#include <string_view>
#include <unordered_map>

#include "engine/audio/audio.h"
#include "engine/audio/silent_audio.h"

namespace engine {

class DeferredDeviceAudio final : public Audio {
 public:
  explicit DeferredDeviceAudio(ClipResolver resolve);

  /// Opens the device as open_audio does (silent, with one logged message, when there is none)
  /// and starts on it the looping voices that play by now. Later calls do nothing.
  void open_device();

  [[nodiscard]] VoiceId play(std::string_view clip, float volume, bool loop) override;
  void stop(VoiceId voice) override;
  void set_volume(VoiceId voice, float volume) override;
  [[nodiscard]] bool is_playing(VoiceId voice) const override;
  void stop_all() override;
  /// True until the device opens, and after when there is none.
  [[nodiscard]] bool silent() const noexcept override { return !device_ || device_->silent(); }

 private:
  /// The device's id of one of our voices; 0 for a voice that ended before the device opened.
  [[nodiscard]] VoiceId device_voice(VoiceId voice) const;

  ClipResolver resolve_;
  SilentAudio waiting_;            // plays until the device opens
  std::unique_ptr<Audio> device_;  // null until then
  VoiceId last_waiting_voice_ = 0;
  // Waiting voices that went on on the device; later voices are the device's ids plus
  // last_waiting_voice_, so that they never meet the waiting ones.
  std::unordered_map<VoiceId, VoiceId> carried_;
};

}  // namespace engine
