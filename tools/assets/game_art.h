#pragma once
// The game screen's generated pictures (UI/Game/): the hand guide, the aim arrow, the special balls'
// icons and their wrap-around skins, the sound and music icons, the test card of the debug native ad
// and the video mark.

#include <vector>

#include "paint.h"

[[nodiscard]] std::vector<paint::Picture> game_pictures();
