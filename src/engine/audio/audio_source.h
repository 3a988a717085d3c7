#pragma once
// A scene component that plays clips through the audio backend: its own clip (once or looping, as
// music) and one-shots over it. It plays only while active and enabled; disabling it stops it.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/scene/component.h"

namespace engine {

/// `audio` must outlive the scene that holds the source.
class AudioSource : public Component {
 public:
  explicit AudioSource(Audio& audio) : audio_(audio) {}

  /// The resource path of the clip that play() starts ("Audio/bgm").
  [[nodiscard]] const std::string& clip() const noexcept { return clip_; }
  void set_clip(std::string clip) { clip_ = std::move(clip); }
  /// 0..1, applied to everything the source plays, also to what plays already. Usually 1.
  [[nodiscard]] float volume() const noexcept { return volume_; }
  void set_volume(float volume);
  /// Whether play() loops the clip until stop().
  [[nodiscard]] bool loop() const noexcept { return loop_; }
  void set_loop(bool loop) noexcept { loop_ = loop; }

  /// Plays `clip` once, mixed over whatever plays, at volume() × `volume_scale`. Nothing is played
  /// or queued while the source is disabled or its object inactive.
  void play_one_shot(std::string_view clip, float volume_scale = 1.0f);
  /// (Re)starts the source's own clip; not while disabled or inactive.
  void play();
  /// Stops everything the source plays.
  void stop();
  /// True while anything the source started still plays.
  [[nodiscard]] bool is_playing() const;

 protected:
  void on_disable() override { stop(); }

 private:
  struct Voice {
    VoiceId id = 0;
    float scale = 1.0f;
  };

  void forget_finished();

  Audio& audio_;
  std::string clip_;
  float volume_ = 1.0f;
  bool loop_ = false;
  VoiceId main_voice_ = 0;
  std::vector<Voice> one_shots_;
};

}  // namespace engine
