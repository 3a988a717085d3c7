#pragma once
// The aiming controller: the player touches the table and drags sideways to turn the waiting
// ball, lifts the finger to shoot it. It draws the aim line, applies the shot impulse, counts
// shots and starts the shot-based red-packet check. Its own position is the muzzle.

#include <glm/glm.hpp>

#include "engine/physics/physics_world.h"
#include "engine/render/line_renderer.h"
#include "engine/render/screen.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/life.h"
#include "engine/time/sequence.h"

class PlayController;

/// The aim angle read off a rotation (0..360 degrees) folded into -90..90: a turn past the side
/// stops at the side.
[[nodiscard]] float fold_aim_angle(float degrees) noexcept;

/// A drag across the whole screen width turns the aim by this many degrees.
inline constexpr float kAimDegreesPerScreenWidth = 220.0f;

class MoveManager : public engine::Component {
 public:
  /// Shot strength factor.
  float moveSpeed = 500.0f;
  /// Divides horizontal drags; the screen width in pixels when the controller is made.
  float screenWidth = static_cast<float>(engine::Screen::width());
  /// The aim line (two points); enabled while aiming.
  engine::Ref<engine::LineRenderer> Line;
  /// Aim angle about the vertical axis in degrees, -90..90.
  float yAngle = 0.0f;
  /// Pointer position (pixels) at the previous and the current frame of a drag.
  glm::vec3 oldPosition{0.0f};
  glm::vec3 newPosition{0.0f};
  /// Last horizontal drag as a fraction of screenWidth.
  float cha = 0.0f;
  engine::Ref<PlayController> playController;
  /// Marker at the birth place that turns with the aim.
  engine::Ref<engine::GameObject> birthSprite;
  /// Shots since the last red-packet check (not stored).
  int shootTriggerRedEnvelopeNum = 0;
  /// Layers the pointer ray may hit: the table surface, so that a touch on a ball or a wall
  /// still finds the table behind it.
  engine::LayerMask pointerLayers = engine::kAllLayers;
  /// Layers the aim line stops at.
  engine::LayerMask aimLayers = engine::kAllLayers;

  /// Whether the pointer is over an interface element of the current scene; floating number
  /// labels (tagged "text") do not count.
  [[nodiscard]] static bool IsPointerOverUIObject();
  /// The table point (x, 0.5, z) under the current pointer position; (0, 0.5, 0) when the ray
  /// meets nothing. `pos` is not used.
  [[nodiscard]] glm::vec3 screenToWorldPos(glm::vec3 pos);
  /// Starts or continues an aim; false when the pointer is over the interface or no ball waits.
  bool CheckMousePosition();

 protected:
  void update() override;

 private:
  void drag(engine::GameObject& ball);
  void shoot(engine::GameObject& ball);
  void trackShootMilestone() const;
  [[nodiscard]] glm::vec3 lineStart() const;
  engine::Sequence redPacketTrigger();
  engine::Sequence removeTrail(engine::Ref<engine::TrailRenderer> trail);
};
