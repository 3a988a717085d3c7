#pragma once
// The scene: owns every scene object, runs the component lifecycle and one whole frame in the
// engine's order, and keeps the timed sequences and object templates of the game.
//
// A frame: as many physics steps as the elapsed time needs (each: physics-step callbacks, the
// after-step hooks such as the solver and contact callbacks, physics-step waits), then the input
// hooks, every-frame callbacks, timed sequences, tween hooks, layout hooks, dispatcher hooks, log
// delivery and the deferred destructions.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/templates.h"
#include "engine/time/frame_clock.h"
#include "engine/time/sequence_scheduler.h"

namespace engine {

// Layout runs once the frame's moves and tweens are done: what places itself by others' final
// poses (a label over a moving object) sees them as they will be drawn.
enum class FrameStage { AfterPhysicsStep, Input, Tweens, Layout, Dispatchers };
using StageHook = std::function<void()>;
using HookId = int;

class Scene {
 public:
  explicit Scene(FrameClock& clock);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  /// The most recently made scene that still exists (the game has one).
  [[nodiscard]] static Scene* current() noexcept;

  [[nodiscard]] FrameClock& clock() noexcept { return clock_; }
  [[nodiscard]] SequenceScheduler& sequences() noexcept { return sequences_; }
  [[nodiscard]] TemplateRegistry& templates() noexcept { return templates_; }
  /// Unique among all scenes made by this process, so that a cache never mistakes a new scene
  /// for a freed one at the same address.
  [[nodiscard]] std::uint64_t id() const noexcept { return id_; }
  /// Changes whenever objects are made or destroyed, a tag, an activity, a parent, a component or
  /// its enabled state changes: what finding objects by tag or type depends on.
  [[nodiscard]] std::uint64_t structure_version() const noexcept { return structure_version_; }
  /// Whether the structure changed since `seen` was taken (always, before the first time); brings
  /// `seen` up to date. For what a component looks up once and keeps.
  [[nodiscard]] bool structure_changed_since(std::optional<std::uint64_t>& seen) const noexcept {
    if (seen == structure_version_) return false;
    seen = structure_version_;
    return true;
  }

  /// A new empty object under `parent` (nullptr: at the root).
  GameObject& create(std::string name, Transform* parent = nullptr);
  /// A fresh object tree from the template `name`; nullptr with a logged error when unknown.
  GameObject* instantiate(std::string_view template_name, Transform* parent = nullptr);
  /// Destroys `object` and its children at the end of this frame.
  void destroy(GameObject& object);
  /// Destroys `object` once `seconds` of game time have passed.
  void destroy(GameObject& object, float seconds);
  void destroy(Component& component);
  /// Keeps a root object (and its children) when the scene changes.
  void keep_across_scene_changes(GameObject& object);
  /// Destroys every object not kept across scene changes.
  void change_scene();
  /// Destroys everything now, calling the destruction hooks (at shutdown).
  void clear();

  /// The first active object named `name`, or found by a path "root/child/...".
  [[nodiscard]] GameObject* find(std::string_view name_or_path) const;
  [[nodiscard]] std::vector<GameObject*> find_with_tag(std::string_view tag) const;
  template <class T>
  [[nodiscard]] T* find_object_of_type() const {
    for (const auto& object : objects_)
      if (!object->destroying() && object->active_in_hierarchy())
        if (T* found = object->get_component<T>()) return found;
    return nullptr;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> find_objects_of_type() const {
    std::vector<T*> found;
    for (const auto& object : objects_)
      if (!object->destroying() && object->active_in_hierarchy())
        if (T* match = object->get_component<T>()) found.push_back(match);
    return found;
  }
  [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& objects() const noexcept { return objects_; }

  /// Runs `hook` at `stage` of every frame, in the order added.
  HookId add_hook(FrameStage stage, StageHook hook);
  void remove_hook(HookId id);

  /// One whole frame advancing game time by `dt` and real time by `real_dt`.
  void tick(double dt, double real_dt);
  /// Tells every active component that the application gained or lost focus.
  void send_application_focus(bool focused);

 private:
  struct Hook {
    HookId id;
    FrameStage stage;
    StageHook run;
  };
  struct TimedDestroy {
    Ref<GameObject> object;
    double at;
  };

  void run_hooks(FrameStage stage);
  void run_starts();
  // The components whose every-frame (or every-step) hook may run, in scene order; made again
  // when the scene's structure has changed.
  struct CallList {
    std::optional<std::uint64_t> version;
    std::vector<Component*> components;
  };

  template <class Call>
  void for_each_live_component(const Call& call);
  // Calls `call` on each started, active and enabled component of `list` whose `wanted` flag holds.
  template <class Call>
  void run_frame_calls(CallList& list, bool Component::*wanted, const Call& call);
  void note_structure_change() noexcept { ++structure_version_; }
  void mark_destroying(GameObject& object);
  void flush_destroyed();
  void retire(GameObject& object);
  void retire(Component& component);
  void queue_start(Component& component);

  FrameClock& clock_;
  std::uint64_t id_;
  std::uint64_t structure_version_ = 0;
  CallList updates_;
  CallList fixed_updates_;
  // Set when every queued start waits on an inactive or disabled component: the version then.
  std::optional<std::uint64_t> starts_waiting_at_;
  SequenceScheduler sequences_;
  TemplateRegistry templates_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Ref<Component>> pending_start_;
  std::vector<TimedDestroy> timed_destroys_;
  std::vector<Hook> hooks_;
  HookId next_hook_ = 1;
  bool destroy_pending_ = false;

  friend class GameObject;
  friend class Component;
};

/// Logs the exception being handled (inside a catch block) as a faulty hook's.
void log_hook_exception();

/// Calls a lifecycle hook, logging what it throws so that one faulty component never stops a frame.
template <class Call>
void invoke_guarded(const Call& call) {
  try {
    call();
  } catch (...) {
    log_hook_exception();
  }
}

}  // namespace engine
