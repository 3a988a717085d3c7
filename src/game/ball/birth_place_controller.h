#pragma once
// Marks the place where new balls to shoot appear; new balls are placed relative to its object.

#include "engine/scene/component.h"

class BirthPlaceController : public engine::Component {};
