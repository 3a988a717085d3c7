#pragma once
// The contact handler of a ball: when two balls touch it decides whether they merge, whether a
// boom ball explodes and whether a knock sound plays.

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>

#include "engine/scene/component.h"

namespace engine {
class Rigidbody;
}  // namespace engine

class Ball;

class BallManager : public engine::Component {
 public:
  /// The ball's velocity at each physics step, before the step resolves contacts.
  glm::vec3 velocityBeforePhysicsUpdate{0.0f};
  /// Speed along +x or +z above which a contact plays the knock sound.
  float minVelocity = 2.0f;

  /// Half the side of the square around an exploding boom ball whose balls are pushed.
  static constexpr float kBoomReach = 1.0f;
  /// The push every ball in that square gets, in world axes.
  static constexpr glm::vec3 kBoomImpulse{0.0f, 0.0f, 20.0f};

 protected:
  void fixed_update() override;
  void on_contact_begin(const engine::Contact& contact) override;

 private:
  void explode(Ball& self);
  // The ball and its body, looked up again only when the scene's components may have changed.
  void findParts();

  Ball* ball_ = nullptr;
  engine::Rigidbody* body_ = nullptr;
  std::optional<std::uint64_t> partsVersion_;
};
