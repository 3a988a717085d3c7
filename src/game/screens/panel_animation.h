#pragma once
// Named animations of a panel, played like animation clips: each clip is a set of tweens of the
// uniform scale or the opacity of the panel or of nodes below it, each from a start to an end value.

#include <map>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

enum class PanelProperty {
  Scale,  // uniform local scale
  Alpha,  // opacity of the node and everything below it (through a canvas group)
};

/// One animated value of a clip.
struct PanelTrack {
  std::string path;  // node below the panel ("Card/Title"); empty: the panel itself
  PanelProperty property = PanelProperty::Scale;
  float from = 0.0f;
  float to = 1.0f;
  float delay = 0.0f;     // seconds from the start of the clip
  float duration = 0.3f;  // seconds
  engine::Ease ease = engine::Ease::OutQuad;
};

struct PanelClip {
  std::vector<PanelTrack> tracks;
};

class PanelAnimation : public engine::Component {
 public:
  /// Adds the clip `name`, replacing one of that name.
  void add_clip(const std::string& name, PanelClip clip);
  /// Plays `name` from its start values, ending the clip playing before; false (logged) when
  /// there is no such clip.
  bool Play(const std::string& name);
  /// The clip played last ("" before any).
  [[nodiscard]] const std::string& current() const noexcept { return current_; }
  /// Whether the clip played last is still running.
  [[nodiscard]] bool is_playing() const { return playing_.is_active(); }
  /// Seconds until the last track of `name` ends (0 for an unknown clip).
  [[nodiscard]] float length(const std::string& name) const;

 private:
  std::map<std::string, PanelClip> clips_;
  std::string current_;
  engine::TweenSequence playing_;
};
