#pragma once
// Inside the tween manager: the value tracks behind each kind of tween (a value through a getter
// and setter, one colour channel, a rotation).

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <utility>

#include "engine/scene/transform.h"
#include "engine/tween/tween_entry.h"

namespace engine::tween_detail {

/// Any value with + and * float (float, glm vectors): start + (end - start) * eased.
template <class T>
class ValueTrack final : public Track {
 public:
  ValueTrack(std::function<T()> get, std::function<void(T)> set, T end)
      : get_(std::move(get)), set_(std::move(set)), end_(end) {}
  void capture(bool relative) override {
    from_ = get_();
    to_ = relative ? from_ + end_ : end_;
  }
  void apply(float eased) override { set_(from_ + (to_ - from_) * eased); }

 private:
  std::function<T()> get_;
  std::function<void(T)> set_;
  T end_;
  T from_{};
  T to_{};
};

/// The alpha of a colour; the colour channels are read afresh each time so that others may change them.
class FadeTrack final : public Track {
 public:
  FadeTrack(std::function<glm::vec4()> get, std::function<void(glm::vec4)> set, float end)
      : get_(std::move(get)), set_(std::move(set)), end_(end) {}
  void capture(bool relative) override {
    from_ = get_().a;
    to_ = relative ? from_ + end_ : end_;
  }
  void apply(float eased) override {
    glm::vec4 color = get_();
    color.a = from_ + (to_ - from_) * eased;
    set_(color);
  }

 private:
  std::function<glm::vec4()> get_;
  std::function<void(glm::vec4)> set_;
  float end_;
  float from_ = 0.0f;
  float to_ = 0.0f;
};

/// A local rotation along the shortest arc; relative Euler turns go by the angles given, past 180
/// or 360 degrees if asked.
class RotationTrack final : public Track {
 public:
  RotationTrack(Transform& transform, glm::quat end) : transform_(transform), end_(end) {}
  RotationTrack(Transform& transform, glm::vec3 euler_degrees)
      : transform_(transform), end_(quat_from_euler(euler_degrees)), euler_(euler_degrees), by_euler_(true) {}
  void capture(bool relative) override {
    relative_ = relative;
    from_ = transform_.local_rotation();
    to_ = relative ? from_ * end_ : end_;
  }
  void apply(float eased) override {
    if (relative_ && by_euler_)
      transform_.set_local_rotation(from_ * quat_from_euler(euler_ * eased));
    else
      transform_.set_local_rotation(glm::slerp(from_, to_, eased));
  }

 private:
  Transform& transform_;
  glm::quat end_;
  glm::vec3 euler_{0.0f};
  bool by_euler_ = false;
  bool relative_ = false;
  glm::quat from_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat to_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine::tween_detail
