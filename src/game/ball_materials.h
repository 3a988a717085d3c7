#pragma once
// The 22 ball materials of the play controller: 11 colour pairs, pair p being the two halves of
// the balls numbered 2^(p+1) (and of the larger numbers that share their leading figure).

#include <vector>

#include "engine/render/material.h"

/// Materials in pair order: entries 2p and 2p+1 are the upper and lower half of pair p.
[[nodiscard]] std::vector<engine::Material> make_ball_materials();
