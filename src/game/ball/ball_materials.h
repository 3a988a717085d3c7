#pragma once
// The ball palette of the play controller: one colour per colour index of the ladder (index p
// for the balls numbered 2^(p+1) and the larger numbers that share it), each with the colour of
// the number drawn on it.

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/material.h"
#include "game/ball/ball_ladder.h"

/// How the balls of one colour index look: the ball and its number label.
struct BallLook {
  glm::vec3 colour;
  glm::vec3 label;
};

/// The looks by colour index.
[[nodiscard]] const std::array<BallLook, ladder::kMaterialPairCount>& ballLooks();

/// The label colour of the ball numbered `num`.
[[nodiscard]] glm::vec4 ballLabelColour(std::int64_t num);

/// One material per colour index, in index order; a ball wears it on every slot of its mesh.
[[nodiscard]] std::vector<engine::Material> make_ball_materials();
