/*
 * Runs the frame loop over the scene's objects and puts off freeing them until no hook loop is
 * using them. Calls to destroy only mark their target; flush_destroyed, reached at the end of tick
 * or through clear, runs the last hooks and frees what was marked. Because of that delay, the
 * frame's call lists can hold raw component pointers while hooks destroy things. Those lists are
 * rebuilt whenever structure_version_ has moved, so each change to objects or components has to
 * raise it.
 */
#include "engine/scene/scene.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <stdexcept>

#include "engine/log/log.h"

namespace engine {
namespace {
Scene* current_scene = nullptr;
std::atomic<std::uint64_t> next_scene_id{1};
// on_destroy hooks may destroy more; past this many rounds something loops.
constexpr int kMaxDestroyRounds = 16;
}  // namespace

void log_hook_exception() {
  try {
    // Rethrows the exception being handled just to sort it by type; with none in flight this would
    // end the program.
    throw;
  } catch (const std::exception& e) {
    Log::exception(e);
  } catch (...) {
    Log::error("a component hook threw an unknown exception");
  }
}

Scene::Scene(FrameClock& clock) : clock_(clock), id_(next_scene_id++), sequences_(clock) {
  current_scene = this;
}

Scene::~Scene() {
  // Comes first because the hooks it runs may still use the scene, its scheduler and
  // Scene::current().
  clear();
  // An older scene destroyed after a newer one was made must not clear the newer one's pointer.
  if (current_scene == this) current_scene = nullptr;
}

Scene* Scene::current() noexcept { return current_scene; }

GameObject& Scene::create(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& object = *objects_.back();
  note_structure_change();
  if (parent) object.transform().set_parent(parent, false);
  return object;
}

GameObject* Scene::instantiate(std::string_view template_name, Transform* parent) {
  GameObject* object = templates_.instantiate(*this, template_name);
  if (object && parent) object->transform().set_parent(parent, false);
  return object;
}

void Scene::destroy(GameObject& object) {
  if (object.destroying_) return;
  mark_destroying(object);
  note_structure_change();
  destroy_pending_ = true;
}

void Scene::destroy(GameObject& object, float seconds) {
  // The Ref reads as null if the object is freed earlier by other means. A call at time 10 with
  // 2.5 seconds falls due in the first tick whose clock reaches 12.5.
  timed_destroys_.push_back({Ref<GameObject>(&object), clock_.time() + seconds});
}

void Scene::destroy(Component& component) {
  component.destroy_requested_ = true;
  note_structure_change();
  destroy_pending_ = true;
}

// Marking the children too stops their update calls at once and frees them in the same flush as
// their parent.
void Scene::mark_destroying(GameObject& object) {
  object.destroying_ = true;
  for (Transform* child : object.transform().children()) mark_destroying(child->game_object());
}

void Scene::keep_across_scene_changes(GameObject& object) {
  // change_scene looks at the flag on roots only, so a call on a child climbs up and keeps its
  // whole tree.
  Transform* root = &object.transform();
  while (root->parent()) root = root->parent();
  root->game_object().kept_across_scenes_ = true;
}

void Scene::change_scene() {
  for (const auto& object : objects_)
    if (!object->transform().parent() && !object->kept_across_scenes_) destroy(*object);
}

void Scene::clear() {
  // Marks every object directly, including those kept across scene changes.
  for (const auto& object : objects_) mark_destroying(*object);
  note_structure_change();
  destroy_pending_ = true;
  flush_destroyed();
  // Also frees objects that on_destroy hooks created during the flush, which were not marked
  // above.
  objects_.clear();
}

GameObject* Scene::find(std::string_view name_or_path) const {
  const std::size_t slash = name_or_path.find('/');
  for (const auto& object : objects_) {
    if (object->destroying() || !object->active_in_hierarchy()) continue;
    // A plain name matches at any depth, whereas a path must begin at a root.
    if (slash == std::string_view::npos) {
      if (object->name() == name_or_path) return object.get();
      continue;
    }
    if (object->transform().parent() || object->name() != name_or_path.substr(0, slash)) continue;
    // For "UI/Panel/Title", a root named "UI" is asked for "Panel/Title". If that fails or is
    // inactive, the loop goes on to the next root named "UI".
    Transform* found = object->transform().find(name_or_path.substr(slash + 1));
    if (found && found->game_object().active_in_hierarchy()) return &found->game_object();
  }
  return nullptr;
}

std::vector<GameObject*> Scene::find_with_tag(std::string_view tag) const {
  std::vector<GameObject*> found;
  for (const auto& object : objects_)
    if (!object->destroying() && object->active_in_hierarchy() && object->compare_tag(tag))
      found.push_back(object.get());
  return found;
}

HookId Scene::add_hook(FrameStage stage, StageHook hook) {
  hooks_.push_back({next_hook_, stage, std::move(hook)});
  return next_hook_++;
}

void Scene::remove_hook(HookId id) {
  std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void Scene::run_hooks(FrameStage stage) {
  // Hooks may add or remove hooks: run a copy.
  const std::vector<Hook> hooks = hooks_;
  for (const Hook& hook : hooks)
    if (hook.stage == stage) invoke_guarded(hook.run);
}

void Scene::queue_start(Component& component) { pending_start_.emplace_back(&component); }

void Scene::run_starts() {
  // Nothing made, enabled or activated since: every waiting component still waits.
  if (starts_waiting_at_ == structure_version_) return;
  std::vector<Ref<Component>> waiting;
  std::vector<Ref<Component>> batch;
  // Emptying the queue first lets start() hooks add components to pending_start_ without
  // disturbing this loop.
  batch.swap(pending_start_);
  for (Ref<Component>& ref : batch) {
    Component* c = ref.get();
    if (!c || c->started_ || c->destroy_requested_) continue;
    // Components of an object being destroyed wait as well; once freed, their Ref reads null and
    // the check above drops them.
    if (!c->is_active_and_enabled() || c->owner_->destroying()) {
      waiting.push_back(std::move(ref));
      continue;
    }
    // Set before the call, so a start() that throws is not run again and the component still gets
    // its updates.
    c->started_ = true;
    invoke_guarded([c] { c->start(); });
  }
  // Components made by start() hooks are already queued in pending_start_.
  const bool only_waiting = pending_start_.empty();
  pending_start_.insert(pending_start_.end(), std::make_move_iterator(waiting.begin()),
                        std::make_move_iterator(waiting.end()));
  // If start() hooks queued new components the version is left empty, so the next call examines
  // them even when nothing else has changed.
  starts_waiting_at_ = only_waiting ? std::optional(structure_version_) : std::nullopt;
}

template <class Call>
void Scene::for_each_live_component(const Call& call) {
  // Both counts are taken before the calls, so whatever a call adds is left out, and indexing
  // survives growth of the vectors.
  const std::size_t object_count = objects_.size();
  for (std::size_t i = 0; i < object_count; ++i) {
    GameObject& object = *objects_[i];
    if (object.destroying() || !object.active_in_hierarchy()) continue;
    const std::size_t component_count = object.components_.size();
    for (std::size_t j = 0; j < component_count && !object.destroying(); ++j) {
      Component& c = *object.components_[j];
      if (c.started_ && c.is_active_and_enabled()) call(c);
    }
  }
}

template <class Call>
void Scene::run_frame_calls(CallList& list, bool Component::*wanted, const Call& call) {
  if (list.version != structure_version_) {
    // Disabled and inactive components are listed too, since activity is tested at each call. A
    // component whose default update() has just cleared its flag stays listed until the next
    // rebuild, but the same test skips it.
    list.components.clear();
    for (const auto& object : objects_)
      for (const auto& c : object->components_)
        if (c.get()->*wanted) list.components.push_back(c.get());
    list.version = structure_version_;
  }
  // Whatever a call creates waits for the next list; nothing is freed before the frame's end.
  for (Component* c : list.components)
    if (c->*wanted && c->started_ && !c->owner_->destroying() && c->is_active_and_enabled()) call(*c);
}

void Scene::tick(double dt, double real_dt) {
  clock_.begin_frame(dt, real_dt);
  // Needed before the physics steps, because fixed_update() only reaches components that have
  // started.
  run_starts();
  while (clock_.next_fixed_step()) {
    run_frame_calls(fixed_updates_, &Component::has_fixed_update_,
                    [](Component& c) { invoke_guarded([&c] { c.fixed_update(); }); });
    run_hooks(FrameStage::AfterPhysicsStep);
    sequences_.resume_physics_step();
  }
  run_hooks(FrameStage::Input);
  // Starts what the physics steps and input hooks created, so it gets update() in this same frame.
  // Components made by these start() calls wait for the next tick.
  run_starts();
  run_frame_calls(updates_, &Component::has_update_,
                  [](Component& c) { invoke_guarded([&c] { c.update(); }); });
  sequences_.resume_frame();
  run_hooks(FrameStage::Tweens);
  run_hooks(FrameStage::Layout);
  run_hooks(FrameStage::Dispatchers);
  Log::deliver_pending();
  for (const TimedDestroy& timed : timed_destroys_)
    if (GameObject* object = timed.object.get(); object && clock_.time() >= timed.at) destroy(*object);
  // Uses the same time test as the loop above, so a due entry goes as soon as it has been acted
  // on.
  std::erase_if(timed_destroys_,
                [this](const TimedDestroy& t) { return !t.object || clock_.time() >= t.at; });
  flush_destroyed();
}

void Scene::send_application_focus(bool focused) {
  for_each_live_component(
      [focused](Component& c) { invoke_guarded([&c, focused] { c.on_application_focus(focused); }); });
}

void Scene::retire(Component& component) {
  // Balances on_enable: a component that was disabled or on an inactive object gets no on_disable
  // here, and one that never woke gets neither hook.
  if (component.awoken_ && component.enabled_ && component.owner_->active_in_hierarchy())
    invoke_guarded([&component] { component.on_disable(); });
  if (component.awoken_) invoke_guarded([&component] { component.on_destroy(); });
  component.stop_all_sequences();
}

void Scene::retire(GameObject& object) {
  for (const auto& c : object.components_)
    if (!c->destroy_requested_) retire(*c);
}

void Scene::flush_destroyed() {
  for (int round = 0; destroy_pending_ && round < kMaxDestroyRounds; ++round) {
    // Cleared before any hook runs, so a destroy() made by an on_destroy hook sets it again and
    // brings another round.
    destroy_pending_ = false;
    std::vector<GameObject*> doomed;
    for (const auto& object : objects_) {
      if (object->destroying()) {
        doomed.push_back(object.get());
        continue;
      }
      for (const auto& c : object->components_)
        if (c->destroy_requested_) retire(*c);
      std::erase_if(object->components_, [](const auto& c) { return c->destroy_requested_; });
    }
    // Every doomed object's hooks run before any of them is freed, so on_destroy() can still reach
    // the others.
    for (GameObject* object : doomed) retire(*object);
    // Done while all of them still exist, so the order in which they are freed below does not
    // matter.
    for (GameObject* object : doomed) object->transform().detach();
    std::erase_if(objects_, [](const auto& object) { return object->destroying(); });
    // Forces the call lists to be rebuilt; otherwise they would keep pointers to components freed
    // in this round.
    note_structure_change();
  }
  // The flag stays set after giving up, so the next flush takes up the remaining requests.
  if (destroy_pending_) Log::error("destruction keeps asking for more destruction; giving up this frame");
}

}  // namespace engine
