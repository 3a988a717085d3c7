/*
 * Plays clips by name on two audio sources and finds the files behind those names. setAudio
 * creates the sources and can come before or after start(); whichever runs second gets the music
 * going. Until then the play and stop methods find null sources and do nothing.
 */
#include "game/effects/audio_manager.h"

#include <array>
#include <system_error>

#include "engine/log/log.h"
#include "engine/scene/scene.h"

void AudioManager::setAudio(engine::Audio& audio) {
  // The effects source sits on the manager's own object, so just the component is destroyed; the
  // music source takes its separate object with it. Without this a second call would leave the old
  // sources in the scene.
  if (soundAudio) scene().destroy(*soundAudio);
  if (bgmAudio) scene().destroy(bgmAudio->game_object());
  soundAudio = &game_object().add_component<engine::AudioSource>(audio);
  engine::GameObject& music = scene().create("BgmAudio", &transform());
  engine::AudioSource& bgm = music.add_component<engine::AudioSource>(audio);
  bgm.set_clip(bgmClip);
  bgm.set_loop(true);
  bgmAudio = &bgm;
  if (started_) playBgm();
}

void AudioManager::start() {
  // Set even when no audio is connected yet, so that a later setAudio knows it must start the
  // music itself.
  started_ = true;
  playBgm();
}

void AudioManager::playBallToBallClip() { playClip(ballToBallClip); }
void AudioManager::playButtonClip() { playClip(buttonClip); }
void AudioManager::playFailClip() { playClip(failClip); }
void AudioManager::playMergeClip() { playClip(mergeClip); }
void AudioManager::playComboClip() { playClip(comboClip); }
void AudioManager::playGoToLockClip() { playClip(goToLockClip); }
void AudioManager::playNuclearClip() { playClip(nuclearClip); }
void AudioManager::playBoomClip() { playClip(boomClip); }
void AudioManager::playRedClip() { playClip(redClip); }
void AudioManager::playCompleteGoalClip() { playClip(completeGoalClip); }

void AudioManager::playBgm() {
  // Asking again while the music plays does not restart it.
  if (bgmAudio && !bgmAudio->is_playing()) bgmAudio->play();
}

void AudioManager::stopBgm() {
  if (bgmAudio) bgmAudio->stop();
}

void AudioManager::stopSound() {
  if (soundAudio) soundAudio->set_enabled(false);
}

void AudioManager::startSound() {
  if (soundAudio) soundAudio->set_enabled(true);
}

void AudioManager::playClip(const std::string& clip) {
  if (soundAudio) soundAudio->play_one_shot(clip);
}

void connect_game_audio(engine::Audio& audio) {
  if (AudioManager* manager = AudioManager::Instance.get()) {
    manager->setAudio(audio);
    return;
  }
  engine::Log::error("connect_game_audio: the scene has no AudioManager; the game stays silent");
}

engine::ClipResolver game_clip_resolver(const engine::Resources& resources) {
  return [&resources](std::string_view clip) -> std::optional<std::filesystem::path> {
    const std::filesystem::path relative(clip);
    // A name with a parent step, such as ../merge, resolves to nothing even if such a file exists.
    for (const auto& part : relative)
      if (part == "..") return std::nullopt;
    // An empty name would otherwise look for a file called just .wav, and an absolute path would
    // replace the folder when the two are joined.
    if (clip.empty() || relative.is_absolute()) return std::nullopt;
    constexpr std::array<const char*, 2> kExtensions = {".wav", ".ogg"};
    // Folder order outranks extension order: an .ogg in the first folder is found before a .wav in
    // the second.
    for (const std::filesystem::path& folder : resources.folders())
      for (const char* extension : kExtensions) {
        std::filesystem::path file = folder / (std::string(clip) + extension);
        std::error_code error;
        // This overload reports trouble through error instead of throwing, so a path that cannot
        // be examined counts as absent and the search goes on.
        if (std::filesystem::is_regular_file(file, error)) return file;
      }
    return std::nullopt;
  };
}
