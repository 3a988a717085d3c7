#pragma once
// The red-packet feature in the game scene: the red-envelope manager on a scene object of its own,
// its corner (get-cash with the balance and the record button, get-AD) in the game's top band, and
// its windows over the game (mask, wait-open, have-open, not-enough, withdrawal form, submitted
// info, cash record, the have-one hint and the get-packet effect), every reference assigned and
// every button bound; the corner's placement (RedPacketFix) and the toasts of its notices.

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

class UIManager;

/// Builds the corner in `topBand` and the windows on `canvas`, adds the manager and binds `ui`'s
/// placement of the red-packet corner to the get-cash button's.
void build_red_envelope(engine::Scene& scene, engine::GameObject& canvas, engine::GameObject& topBand,
                        UIManager& ui);
