#pragma once
// The tweening service of a scene: makes tweens of transforms and of any value reached through a
// getter and a setter, delayed calls and tween sequences, and advances them all once a frame at
// the scene's tween stage (after the timed sequences). A tween counts its time from the frame it
// was made in, so it ends in the frame a timed wait of the same length ends. Main thread only.
//
//   auto& tweens = engine::TweenManager::of(scene());
//   tweens.scale(transform(), glm::vec3(1.3f), 0.2f);
//   tweens.move(transform(), target, 0.1f).set_ease(engine::Ease::OutBounce);

#include <cstddef>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string_view>

#include "engine/scene/life.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"

namespace engine {

namespace tween_detail {
class Track;
}  // namespace tween_detail

class TweenManager : public Living {
 public:
  /// Advances its tweens at `scene`'s tween stage for as long as it lives (it must not outlive the scene).
  explicit TweenManager(Scene& scene);
  ~TweenManager() override;

  /// The manager of `scene`, made on first use and kept by the scene until the scene goes.
  [[nodiscard]] static TweenManager& of(Scene& scene);
  /// The manager of Scene::current(); nullptr with a logged error when there is no scene.
  [[nodiscard]] static TweenManager* current();

  /// World position of `transform` to `end` over `duration` seconds.
  Tween move(Transform& transform, glm::vec3 end, float duration);
  /// Local position (relative to the parent) to `end`.
  Tween move_local(Transform& transform, glm::vec3 end, float duration);
  /// One axis of the local position; the other two stay free for others to change.
  Tween move_local_x(Transform& transform, float end, float duration);
  /// As move_local_x, for y.
  Tween move_local_y(Transform& transform, float end, float duration);
  /// As move_local_x, for z.
  Tween move_local_z(Transform& transform, float end, float duration);
  /// Local rotation to Euler angles in degrees, along the shortest arc (relative: turns by them).
  Tween rotate(Transform& transform, glm::vec3 euler_degrees, float duration);
  /// Local rotation to `end`, along the shortest arc (relative: `end` applied after the start).
  Tween rotate(Transform& transform, glm::quat end, float duration);
  /// Local scale to `end`.
  Tween scale(Transform& transform, glm::vec3 end, float duration);
  /// Uniform local scale, e.g. 1 for a pop-in from 0.5.
  Tween scale(Transform& transform, float end, float duration);

  /// Any value through `get` (read once, at the start) and `set`: opacity, fill amount, a colour
  /// (vec4) ... `target` is the life of what `set` writes to; the tween stops quietly when it ends.
  Tween to(std::function<float()> get, std::function<void(float)> set, float end, float duration,
           LifeView target = {});
  /// As above, for a 2-vector (a size, an anchored position).
  Tween to(std::function<glm::vec2()> get, std::function<void(glm::vec2)> set, glm::vec2 end, float duration,
           LifeView target = {});
  /// As above, for a 3-vector.
  Tween to(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 end, float duration,
           LifeView target = {});
  /// As above, for a 4-vector such as an RGBA colour.
  Tween to(std::function<glm::vec4()> get, std::function<void(glm::vec4)> set, glm::vec4 end, float duration,
           LifeView target = {});
  /// Only the alpha of a colour, to `alpha` (0..1).
  Tween fade(std::function<glm::vec4()> get_color, std::function<void(glm::vec4)> set_color, float alpha,
             float duration, LifeView target = {});

  /// Calls `call` once `seconds` have passed (set_realtime() for real seconds); on_update runs meanwhile.
  Tween delayed_call(float seconds, std::function<void()> call);
  /// An empty sequence to build at once (see TweenSequence).
  TweenSequence sequence();

  /// Kills the tweens given `id` with set_id; returns how many.
  int kill(std::string_view id, bool complete = false);
  /// Kills the tweens whose target or link is `target` (e.g. a game object's life()); returns how many.
  int kill_target(const LifeView& target, bool complete = false);
  /// Tweens and sequences playing, paused or waiting (not counting those inside sequences).
  [[nodiscard]] std::size_t active_count() const;

 private:
  template <class T>
  Tween add_value(std::function<T()> get, std::function<void(T)> set, T end, float duration, LifeView target);
  Tween add(std::unique_ptr<tween_detail::Track> track, float duration, LifeView target);
  void update();

  Scene& scene_;
  HookId hook_ = 0;
  std::unique_ptr<tween_detail::TweenRunner> runner_;

  friend class TweenHandle;
};

}  // namespace engine
