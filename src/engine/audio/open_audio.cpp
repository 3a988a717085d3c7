/*
 * Tries the requested backend and falls back to silence, so the caller gets a working Audio in
 * either case.
 */
#include "engine/audio/open_audio.h"

#include <string>
#include <utility>

#include "engine/audio/sdl_audio.h"
#include "engine/audio/silent_audio.h"
#include "engine/log/log.h"

namespace engine {

std::unique_ptr<Audio> open_audio(ClipResolver resolve, AudioOutput output) {
  if (output == AudioOutput::Silent) {
    Log::message("audio: headless run; sounds are silent");
    return std::make_unique<SilentAudio>(std::move(resolve));
  }
  // Passes a copy of the resolver, since the silent fallback below still needs it.
  SdlAudio::Opened opened = SdlAudio::open(resolve);
  if (opened.audio) return std::move(opened.audio);
  Log::message("audio: no audio device (" + opened.error + "); carrying on silent");
  return std::make_unique<SilentAudio>(std::move(resolve));
}

}  // namespace engine
