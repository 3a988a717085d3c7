/*
 * Hands out voice numbers and tracks them in two places: a bounded record of recent plays, and the
 * set of looping voices, which alone answers is_playing(). Stopping a voice updates both, skipping
 * the record once its entry is forgotten.
 */
#include "engine/audio/silent_audio.h"

namespace engine {

VoiceId SilentAudio::play(std::string_view clip, float volume, bool loop) {
  if (!clips_.find(clip)) return 0;
  const VoiceId voice = next_voice_++;
  plays_.push({voice, std::string(clip), clamp_volume(volume), loop, loop});
  if (loop) looping_.insert(voice);
  return voice;
}

void SilentAudio::stop(VoiceId voice) {
  looping_.erase(voice);
  if (SilentPlay* play = find(voice)) play->playing = false;
}

void SilentAudio::set_volume(VoiceId voice, float volume) {
  if (SilentPlay* play = find(voice); play && play->playing) play->volume = clamp_volume(volume);
}

bool SilentAudio::is_playing(VoiceId voice) const { return looping_.contains(voice); }

void SilentAudio::stop_all() {
  looping_.clear();
  for (SilentPlay& play : plays_) play.playing = false;
}

void SilentAudio::clear_plays() noexcept {
  plays_.clear();
  looping_.clear();
}

SilentPlay* SilentAudio::find(VoiceId voice) {
  // Each play records the next voice number, so the record holds consecutive voices.
  if (plays_.empty() || voice < plays_.front().voice) return nullptr;
  // With voices 5 to 8 kept, voice 7 gives index 2, while voice 9 gives 4, which is past the end.
  const VoiceId index = voice - plays_.front().voice;
  return index < plays_.size() ? &plays_[index] : nullptr;
}

}  // namespace engine
