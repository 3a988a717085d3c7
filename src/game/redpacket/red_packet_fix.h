#pragma once
// Places the red-packet corner's get-cash button on screens wider than 1.35 (height / width): the
// wider the screen, the higher the button, so that it keeps clear of the table's top.

#include <glm/glm.hpp>

#include "engine/scene/game_object.h"
#include "engine/scene/life.h"
#include "game/game_instance.h"

class RedPacketFix : public GameInstance<RedPacketFix> {
 public:
  /// Strength of the correction.
  float size = 2.5f;
  /// The height / width ratio at which no correction is needed (16:9).
  float fix = 1.7777778f;
  /// Anchored position of the button before the correction.
  float posX = -137.0f;
  float posY = -75.0f;
  /// The get-cash button (with a rect layout).
  engine::Ref<engine::GameObject> getCash;

  /// Moves the button for the screen's ratio (below 1.35 only) and returns its anchored position.
  glm::vec2 calcRedPacketFix();

 protected:
  void start() override;
};
