/*
 * Tracks the voices this source started, one for its own clip and a list for one-shots, so that
 * volume changes and stop() reach them all and no other source's.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

namespace engine {

void AudioSource::set_volume(float volume) {
  volume_ = clamp_volume(volume);
  audio_.set_volume(main_voice_, volume_);
  // Each one-shot keeps its own scale: at volume 0.8 a scale of 0.5 plays at 0.4.
  for (const Voice& voice : one_shots_) audio_.set_volume(voice.id, volume_ * voice.scale);
}

void AudioSource::play_one_shot(std::string_view clip, float volume_scale) {
  if (!is_active_and_enabled()) return;
  // Keeps the list from growing with every one-shot ever played.
  forget_finished();
  const float scale = clamp_volume(volume_scale);
  if (const VoiceId voice = audio_.play(clip, volume_ * scale, false)) one_shots_.push_back({voice, scale});
}

void AudioSource::play() {
  if (!is_active_and_enabled()) return;
  // The old voice must stop before its id is overwritten, or a looping clip would play on out of
  // reach.
  audio_.stop(main_voice_);
  main_voice_ = audio_.play(clip_, volume_, loop_);
}

void AudioSource::stop() {
  audio_.stop(main_voice_);
  main_voice_ = 0;
  for (const Voice& voice : one_shots_) audio_.stop(voice.id);
  one_shots_.clear();
}

bool AudioSource::is_playing() const {
  return audio_.is_playing(main_voice_) ||
         std::any_of(one_shots_.begin(), one_shots_.end(),
                     [this](const Voice& v) { return audio_.is_playing(v.id); });
}

void AudioSource::forget_finished() {
  std::erase_if(one_shots_, [this](const Voice& v) { return !audio_.is_playing(v.id); });
}

}  // namespace engine
