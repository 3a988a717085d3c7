/*
 * Stores clips by name and turns one into a running tween sequence when it is played. Play looks
 * the clip up, ends the previous sequence, then has startTrack put each track's node at its start
 * value and inserts the resulting tween at the track's delay. Clips must be added before they are
 * played or measured.
 */
#include "game/screens/panel_animation.h"

#include <algorithm>

#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"

namespace {

// Reuses the node's canvas group if it has one, so that repeated plays do not add another.
engine::CanvasGroup& groupOf(engine::GameObject& node) {
  if (auto* group = node.get_component<engine::CanvasGroup>()) return *group;
  return node.add_component<engine::CanvasGroup>();
}

/// Sets the track's start value and returns the tween to its end value.
engine::Tween startTrack(engine::TweenManager& tweens, engine::GameObject& node, const PanelTrack& track) {
  // The start value is set at once, not when the delay is over, so a delayed node already waits in
  // its starting look.
  if (track.property == PanelProperty::Scale) {
    node.transform().set_local_scale(glm::vec3(track.from));
    return tweens.scale(node.transform(), track.to, track.duration).set_ease(track.ease);
  }
  engine::CanvasGroup& group = groupOf(node);
  group.set_alpha(track.from);
  // The callbacks hold a Ref and test it, so a step that comes after the group is gone does
  // nothing.
  const engine::Ref<engine::CanvasGroup> target = &group;
  return tweens
      .to([target] { return target ? target->alpha() : 0.0f; },
          [target](float alpha) {
            if (engine::CanvasGroup* live = target.get()) live->set_alpha(alpha);
          },
          track.to, track.duration, group.life())
      .set_ease(track.ease);
}

}  // namespace

void PanelAnimation::add_clip(const std::string& name, PanelClip clip) { clips_[name] = std::move(clip); }

bool PanelAnimation::Play(const std::string& name) {
  const auto clip = clips_.find(name);
  if (clip == clips_.end()) {
    engine::Log::error("PanelAnimation: " + game_object().name() + " has no animation \"" + name + "\"");
    return false;
  }
  // An unknown name has returned above, leaving the running clip alone. From here the old sequence
  // must end first, or both would write to the same nodes.
  playing_.kill();
  current_ = name;
  auto& tweens = engine::TweenManager::of(scene());
  playing_ = tweens.sequence().set_link(life());
  for (const PanelTrack& track : clip->second.tracks) {
    engine::Transform* node = track.path.empty() ? &transform() : transform().find(track.path);
    if (!node) {
      engine::Log::error("PanelAnimation: " + game_object().name() + " has no node \"" + track.path + "\"");
      // A missing node costs only its own track; the others play and the result is still true.
      continue;
    }
    playing_.insert(track.delay, startTrack(tweens, node->game_object(), track));
  }
  return true;
}

float PanelAnimation::length(const std::string& name) const {
  const auto clip = clips_.find(name);
  if (clip == clips_.end()) return 0.0f;
  float end = 0.0f;
  // Tracks overlap, so the latest end counts, not the sum: 0.1 + 0.3 and 0.25 + 0.2 give 0.45
  // seconds.
  for (const PanelTrack& track : clip->second.tracks) end = std::max(end, track.delay + track.duration);
  return end;
}
