/*
 * Turns requests for tweens into entries of the runner and ties a manager to its scene. The
 * transform members pair a getter and setter, or a track, with the life of the transform's game
 * object and pass them down to add(), which stores the entry and returns a handle holding its key.
 * From then on the tween-stage hook drives update(), which hands the clock's times to the runner.
 * The list behind of() is shared by all scenes and has no lock.
 */
#include "engine/tween/tween_manager.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/log/log.h"
#include "engine/tween/tween_runner.h"
#include "engine/tween/tween_seconds.h"
#include "engine/tween/tween_tracks.h"

namespace engine {
namespace {

using tween_detail::Entry;

// Owns the manager of a scene so that it lives exactly as long as the scene's objects do.
class TweenHost final : public Component {
 public:
  explicit TweenHost(Scene& scene) : manager(scene) {}
  TweenManager manager;
};

struct KnownManager {
  const Scene* scene = nullptr;
  Ref<TweenManager> manager;
};

std::vector<KnownManager>& known_managers() {
  static std::vector<KnownManager> known;
  return known;
}

// Sets one axis of a vector.
template <int Axis>
Tween axis_tween(TweenManager& manager, Transform& transform, float end, float duration) {
  // The lambdas hold the transform by reference. The life passed as target keeps them from running
  // after the game object has gone, as the runner checks it before each move.
  return manager.to([&transform] { return transform.local_position()[Axis]; },
                    [&transform](float value) {
                      // Reads the whole position again at every write, so that changes others made
                      // to the other two axes are kept: with Axis 0 and a position of (1, 5, 2),
                      // writing 3 gives (3, 5, 2).
                      glm::vec3 position = transform.local_position();
                      position[Axis] = value;
                      transform.set_local_position(position);
                    },
                    end, duration, transform.game_object().life());
}

}  // namespace

TweenManager::TweenManager(Scene& scene)
    : scene_(scene), runner_(std::make_unique<tween_detail::TweenRunner>()) {
  // The hook captures this, so the manager must stay at its address, and the destructor must
  // remove the hook before the runner goes.
  hook_ = scene_.add_hook(FrameStage::Tweens, [this] { update(); });
}

TweenManager::~TweenManager() { scene_.remove_hook(hook_); }

TweenManager& TweenManager::of(Scene& scene) {
  std::vector<KnownManager>& known = known_managers();
  // Ended managers go before the search: a new scene may lie at the address of a destroyed one,
  // and its pointer would then match a pair whose Ref is empty.
  std::erase_if(known, [](const KnownManager& k) { return !k.manager; });
  for (const KnownManager& k : known)
    if (k.scene == &scene) return *k.manager;
  GameObject& host = scene.create("(tweens)");
  scene.keep_across_scene_changes(host);
  TweenManager& manager = host.add_component<TweenHost>(scene).manager;
  known.push_back({&scene, Ref<TweenManager>(&manager)});
  return manager;
}

TweenManager* TweenManager::current() {
  Scene* scene = Scene::current();
  if (!scene) {
    Log::error("no scene to run tweens on");
    return nullptr;
  }
  return &of(*scene);
}

void TweenManager::update() {
  const FrameClock& clock = scene_.clock();
  // Passes both times, as each entry picks scaled or real time by its own setting. The frame
  // number must come from the clock add() reads, because an entry made in the same frame gets a
  // zero step.
  runner_->update(clock.delta(), clock.unscaled_delta(), clock.frame_count());
}

// A null track is allowed and gives a tween that only passes time. An unbound target means there
// is no target whose end would stop it.
Tween TweenManager::add(std::unique_ptr<tween_detail::Track> track, float duration, LifeView target) {
  auto entry = std::make_unique<Entry>();
  entry->track = std::move(track);
  entry->duration = tween_detail::checked_seconds(duration, "duration");
  entry->target = std::move(target);
  return Tween(*this, runner_->add(std::move(entry), scene_.clock().frame_count()).key);
}

template <class T>
Tween TweenManager::add_value(std::function<T()> get, std::function<void(T)> set, T end, float duration,
                              LifeView target) {
  // Refused here, because calling an empty std::function would throw at the tween's first move.
  if (!get || !set) {
    Log::error("a tween needs both a getter and a setter");
    return {};
  }
  return add(std::make_unique<tween_detail::ValueTrack<T>>(std::move(get), std::move(set), end), duration,
             std::move(target));
}

Tween TweenManager::move(Transform& transform, glm::vec3 end, float duration) {
  return to([&transform] { return transform.position(); },
            [&transform](glm::vec3 p) { transform.set_position(p); }, end, duration,
            transform.game_object().life());
}

Tween TweenManager::move_local(Transform& transform, glm::vec3 end, float duration) {
  return to([&transform] { return transform.local_position(); },
            [&transform](glm::vec3 p) { transform.set_local_position(p); }, end, duration,
            transform.game_object().life());
}

Tween TweenManager::move_local_x(Transform& transform, float end, float duration) {
  return axis_tween<0>(*this, transform, end, duration);
}

Tween TweenManager::move_local_y(Transform& transform, float end, float duration) {
  return axis_tween<1>(*this, transform, end, duration);
}

Tween TweenManager::move_local_z(Transform& transform, float end, float duration) {
  return axis_tween<2>(*this, transform, end, duration);
}

Tween TweenManager::rotate(Transform& transform, glm::vec3 euler_degrees, float duration) {
  return add(std::make_unique<tween_detail::RotationTrack>(transform, euler_degrees), duration,
             transform.game_object().life());
}

Tween TweenManager::rotate(Transform& transform, glm::quat end, float duration) {
  return add(std::make_unique<tween_detail::RotationTrack>(transform, end), duration,
             transform.game_object().life());
}

Tween TweenManager::scale(Transform& transform, glm::vec3 end, float duration) {
  return to([&transform] { return transform.local_scale(); },
            [&transform](glm::vec3 s) { transform.set_local_scale(s); }, end, duration,
            transform.game_object().life());
}

Tween TweenManager::scale(Transform& transform, float end, float duration) {
  return scale(transform, glm::vec3(end), duration);
}

Tween TweenManager::to(std::function<float()> get, std::function<void(float)> set, float end, float duration,
                       LifeView target) {
  return add_value<float>(std::move(get), std::move(set), end, duration, std::move(target));
}

Tween TweenManager::to(std::function<glm::vec2()> get, std::function<void(glm::vec2)> set, glm::vec2 end,
                       float duration, LifeView target) {
  return add_value<glm::vec2>(std::move(get), std::move(set), end, duration, std::move(target));
}

Tween TweenManager::to(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 end,
                       float duration, LifeView target) {
  return add_value<glm::vec3>(std::move(get), std::move(set), end, duration, std::move(target));
}

Tween TweenManager::to(std::function<glm::vec4()> get, std::function<void(glm::vec4)> set, glm::vec4 end,
                       float duration, LifeView target) {
  return add_value<glm::vec4>(std::move(get), std::move(set), end, duration, std::move(target));
}

Tween TweenManager::fade(std::function<glm::vec4()> get_color, std::function<void(glm::vec4)> set_color,
                         float alpha, float duration, LifeView target) {
  if (!get_color || !set_color) {
    Log::error("a fade needs both a colour getter and a colour setter");
    return {};
  }
  return add(std::make_unique<tween_detail::FadeTrack>(std::move(get_color), std::move(set_color), alpha),
             duration, std::move(target));
}

Tween TweenManager::delayed_call(float seconds, std::function<void()> call) {
  // The wait is the duration and not the delay: during a delay the runner returns before it moves
  // the entry, so on_update would not run.
  Tween tween = add(nullptr, seconds, {});
  return tween.set_ease(Ease::Linear).on_complete(std::move(call));
}

TweenSequence TweenManager::sequence() {
  auto entry = std::make_unique<Entry>();
  entry->is_sequence = true;
  // Any other ease would warp the times of the items. The duration stays 0 until the runner lays
  // the items out.
  entry->ease = Ease::Linear;
  return TweenSequence(*this, runner_->add(std::move(entry), scene_.clock().frame_count()).key);
}

int TweenManager::kill(std::string_view id, bool complete) {
  // All matches are collected before the first kill, so callbacks fired by complete cannot disturb
  // the search. Tweens inside a sequence are not matched by their own id.
  return runner_->kill_matching([id](const Entry& e) { return e.id == id; }, complete);
}

int TweenManager::kill_target(const LifeView& target, bool complete) {
  // Unbound views all compare as the same owner, so an unbound target would otherwise match every
  // tween that lacks a target or a link.
  if (tween_detail::is_unbound(target)) return 0;
  const auto same = [&target](const LifeView& life) {
    return !life.owner_before(target) && !target.owner_before(life);
  };
  return runner_->kill_matching([&same](const Entry& e) { return same(e.target) || same(e.link); }, complete);
}

std::size_t TweenManager::active_count() const { return runner_->active_count(); }

}  // namespace engine
