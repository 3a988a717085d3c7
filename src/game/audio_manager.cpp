/*
 * Each play, stop and start method only passes its own fixed name to record, the single place that
 * writes the log line and extends `calls`.
 */
#include "game/audio_manager.h"

#include <utility>

#include "engine/log/log.h"

void AudioManager::playBallToBallClip() { record("ballToBallClip"); }
void AudioManager::playButtonClip() { record("buttonClip"); }
void AudioManager::playFailClip() { record("failClip"); }
void AudioManager::playMergeClip() { record("mergeClip"); }
void AudioManager::playComboClip() { record("comboClip"); }
void AudioManager::playGoToLockClip() { record("goToLockClip"); }
void AudioManager::playNuclearClip() { record("nuclearClip"); }
void AudioManager::playBoomClip() { record("boomClip"); }
void AudioManager::playRedClip() { record("redClip"); }
void AudioManager::playBgm() { record("playBgm"); }
void AudioManager::stopBgm() { record("stopBgm"); }
void AudioManager::stopSound() { record("stopSound"); }
void AudioManager::startSound() { record("startSound"); }

// The log text is built first because the move on the next line leaves `call` with unspecified
// contents.
void AudioManager::record(std::string call) {
  engine::Log::message("AudioManager." + call);
  calls.push_back(std::move(call));
}
