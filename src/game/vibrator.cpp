/*
 * Counts each vibration request and logs its length in milliseconds.
 */
#include "game/vibrator.h"

#include <string>

#include "engine/log/log.h"

void LogVibrator::vibrate(std::int64_t milliseconds) {
  ++count_;
  engine::Log::message("Vibrator.vibrate " + std::to_string(milliseconds));
}
