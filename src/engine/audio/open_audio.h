#pragma once
// Picks the audio backend: the SDL2_mixer device when one is wanted and opens, else silence.

#include <memory>

#include "engine/audio/audio.h"

namespace engine {

enum class AudioOutput {
  Device,  // windowed runs: the SDL2_mixer device, silent when it cannot open
  Silent,  // headless runs
};

/// The SDL2_mixer backend when `output` is Device and the device opens; otherwise the silent
/// backend, with one logged message that says why.
[[nodiscard]] std::unique_ptr<Audio> open_audio(ClipResolver resolve, AudioOutput output);

}  // namespace engine
