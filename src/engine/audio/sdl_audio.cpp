/*
 * Plays clips on a fixed set of SDL_mixer channels. play() takes a decoded chunk from the cache,
 * finds a free channel and notes the new voice id in channel_voice_; the other calls look the
 * channel up by that id. A channel is reused once its sound ends, so ids and not channel numbers
 * are handed out. open() allows one device at a time in the process, and the destructor releases
 * that claim.
 */
#include "engine/audio/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cmath>

#include "engine/log/log.h"

namespace engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkSize = 1024;
constexpr int kMixerChannels = 32;

// SDL_mixer's device and decoders are process-wide.
std::atomic<bool> device_open{false};

int mixer_volume(float volume) {
  // Scales 0..1 to SDL_mixer's whole steps of 0..128, so 0.5 gives 64.
  return static_cast<int>(std::lround(clamp_volume(volume) * MIX_MAX_VOLUME));
}

}  // namespace

// The file is closed here: SDL_mixer leaves it open when a file is too short to be a sound.
SdlAudio::ChunkPtr SdlAudio::load_chunk(const std::filesystem::path& file) {
  SDL_RWops* source = SDL_RWFromFile(file.c_str(), "rb");
  if (!source) return nullptr;
  ChunkPtr chunk(Mix_LoadWAV_RW(source, 0));
  SDL_RWclose(source);
  return chunk;
}

void SdlAudio::ChunkFree::operator()(Mix_Chunk* chunk) const noexcept { Mix_FreeChunk(chunk); }

SdlAudio::Opened SdlAudio::open(ClipResolver resolve) {
  // Testing and claiming the flag is one atomic step, so two callers cannot both go on. Each
  // failure below must clear it again, or no later open could succeed.
  if (device_open.exchange(true)) return {nullptr, "an audio device is already open in this process"};
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    device_open = false;
    return {nullptr, SDL_GetError()};
  }
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkSize) != 0) {
    // Copied before the cleanup, which could change SDL's error text.
    std::string error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_open = false;
    return {nullptr, std::move(error)};
  }
  Mix_Init(MIX_INIT_OGG);  // WAV needs nothing; OGG clips load when the decoder is there
  Mix_AllocateChannels(kMixerChannels);
  return {std::make_unique<SdlAudio>(Key{}, std::move(resolve)), {}};
}

SdlAudio::SdlAudio(Key /*key*/, ClipResolver resolve)
    : clips_(std::move(resolve)), channel_voice_(static_cast<std::size_t>(kMixerChannels), 0) {}

SdlAudio::~SdlAudio() {
  // Sounds are halted before their chunks are freed, and the chunks are freed while the mixer is
  // still open. The flag is cleared last, so a new device cannot open during the teardown.
  Mix_HaltChannel(-1);
  chunks_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device_open = false;
}

VoiceId SdlAudio::play(std::string_view clip, float volume, bool loop) {
  Mix_Chunk* chunk = chunk_for(clip);
  if (!chunk) return 0;
  const int channel = free_channel();
  if (channel < 0) {
    Log::message("audio: all " + std::to_string(kMixerChannels) + " channels busy; '" + std::string(clip) +
                 "' skipped");
    return 0;
  }
  // Set before the sound starts, because a channel keeps the volume of its previous sound.
  Mix_Volume(channel, mixer_volume(volume));
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    Log::error("audio: cannot play '" + std::string(clip) + "': " + Mix_GetError());
    return 0;
  }
  const VoiceId voice = next_voice_++;
  // Replaces the id of the channel's finished voice, which from now on is found on no channel.
  channel_voice_[static_cast<std::size_t>(channel)] = voice;
  return voice;
}

void SdlAudio::stop(VoiceId voice) {
  if (const int channel = channel_of(voice); channel >= 0) Mix_HaltChannel(channel);
}

void SdlAudio::set_volume(VoiceId voice, float volume) {
  if (const int channel = channel_of(voice); channel >= 0) Mix_Volume(channel, mixer_volume(volume));
}

bool SdlAudio::is_playing(VoiceId voice) const { return channel_of(voice) >= 0; }

// The ids can stay in channel_voice_, since channel_of() also asks whether the channel still
// plays.
void SdlAudio::stop_all() { Mix_HaltChannel(-1); }

Mix_Chunk* SdlAudio::chunk_for(std::string_view clip) {
  if (const auto cached = chunks_.find(clip); cached != chunks_.end()) return cached->second.get();
  ChunkPtr chunk;
  if (const auto file = clips_.find(clip)) {
    chunk = load_chunk(*file);
    if (!chunk) clips_.report_unplayable(clip, std::string("cannot be decoded (") + Mix_GetError() + ")");
  }
  // A failed clip is cached as null, so later plays return 0 without searching or reading the file
  // again.
  return chunks_.emplace(std::string(clip), std::move(chunk)).first->second.get();
}

int SdlAudio::free_channel() {
  for (int channel = 0; channel < kMixerChannels; ++channel)
    if (!Mix_Playing(channel)) return channel;
  return -1;
}

int SdlAudio::channel_of(VoiceId voice) const {
  // Channels not used yet hold 0, so without this test voice 0 would match one of them.
  if (voice == 0) return -1;
  for (int channel = 0; channel < kMixerChannels; ++channel)
    if (channel_voice_[static_cast<std::size_t>(channel)] == voice)
      return Mix_Playing(channel) ? channel : -1;
  return -1;
}

}  // namespace engine
