/*
 * Bounds a volume before it is scaled or handed to a backend.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"

namespace engine {

float clamp_volume(float volume) {
  // Tested first because std::clamp would return NaN unchanged.
  if (std::isnan(volume)) {
    Log::error("audio: volume is not a number; using 1");
    return 1.0f;
  }
  return std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace engine
