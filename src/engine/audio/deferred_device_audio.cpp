/*
 * Forwards calls to the silent backend until open_device() creates the real one, then to that.
 * Both number their voices themselves, so ids are translated to keep those already handed out
 * apart from new ones.
 */
#include "engine/audio/deferred_device_audio.h"

#include <algorithm>
#include <utility>

#include "engine/audio/open_audio.h"

namespace engine {

// Copies resolve before moving it, which relies on resolve_ being declared before waiting_.
DeferredDeviceAudio::DeferredDeviceAudio(ClipResolver resolve) : resolve_(resolve), waiting_(std::move(resolve)) {}

void DeferredDeviceAudio::open_device() {
  if (device_) return;
  device_ = open_audio(resolve_, AudioOutput::Device);
  // Voices restart from the beginning of their clip at their current volume. One the device cannot
  // play is carried as 0, no voice.
  for (const SilentPlay& play : waiting_.plays())
    if (play.playing) carried_.emplace(play.voice, device_->play(play.clip, play.volume, true));
  waiting_.clear_plays();
}

VoiceId DeferredDeviceAudio::play(std::string_view clip, float volume, bool loop) {
  if (!device_) {
    const VoiceId voice = waiting_.play(clip, volume, loop);
    last_waiting_voice_ = std::max(last_waiting_voice_, voice);
    return voice;
  }
  const VoiceId voice = device_->play(clip, volume, loop);
  // If the last waiting voice was 3, device voice 2 is handed out as 5, and device_voice(5) gives
  // 2 again. A failed play must stay 0 and not become 3.
  return voice == 0 ? 0 : voice + last_waiting_voice_;
}

void DeferredDeviceAudio::stop(VoiceId voice) {
  if (device_)
    device_->stop(device_voice(voice));
  else
    waiting_.stop(voice);
}

void DeferredDeviceAudio::set_volume(VoiceId voice, float volume) {
  if (device_)
    device_->set_volume(device_voice(voice), volume);
  else
    waiting_.set_volume(voice, volume);
}

bool DeferredDeviceAudio::is_playing(VoiceId voice) const {
  return device_ ? device_->is_playing(device_voice(voice)) : waiting_.is_playing(voice);
}

void DeferredDeviceAudio::stop_all() {
  if (device_)
    device_->stop_all();
  else
    waiting_.stop_all();
}

VoiceId DeferredDeviceAudio::device_voice(VoiceId voice) const {
  if (voice > last_waiting_voice_) return voice - last_waiting_voice_;
  const auto carried = carried_.find(voice);
  return carried == carried_.end() ? 0 : carried->second;
}

}  // namespace engine
