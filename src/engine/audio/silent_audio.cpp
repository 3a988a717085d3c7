#include "engine/audio/silent_audio.h"

#include <algorithm>

namespace engine {

VoiceId SilentAudio::play(std::string_view clip, float volume, bool loop) {
  if (!clips_.find(clip)) return 0;
  const VoiceId voice = next_voice_++;
  plays_.push_back({voice, std::string(clip), clamp_volume(volume), loop, loop});
  return voice;
}

void SilentAudio::stop(VoiceId voice) {
  if (SilentPlay* play = find(voice)) play->playing = false;
}

void SilentAudio::set_volume(VoiceId voice, float volume) {
  if (SilentPlay* play = find(voice); play && play->playing) play->volume = clamp_volume(volume);
}

bool SilentAudio::is_playing(VoiceId voice) const {
  return std::any_of(plays_.begin(), plays_.end(),
                     [voice](const SilentPlay& p) { return p.voice == voice && p.playing; });
}

void SilentAudio::stop_all() {
  for (SilentPlay& play : plays_) play.playing = false;
}

SilentPlay* SilentAudio::find(VoiceId voice) {
  const auto it =
      std::find_if(plays_.begin(), plays_.end(), [voice](const SilentPlay& p) { return p.voice == voice; });
  return it == plays_.end() ? nullptr : &*it;
}

}  // namespace engine
