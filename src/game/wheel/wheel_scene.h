#pragma once
// The lucky wheel in the game scene: its network components (transport before front end), the
// wheel button with its badge in the game screen's left column, and the wheel window (the board
// of 8 slots round the start button, the counts and the fragment bar, the sign-in strip of 7 days,
// the task rows, the rules and phone-won popups and the address form), every reference of
// PhoneWheelManager and WheelWindow assigned; the paid draw's video and the wheel's toasts bound
// to the game's.

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "phonewheel/phone_wheel_manager.h"

/// Builds the button and, over it, the window in `layer` (a node covering the canvas) for
/// `manager`; the red-packet corner's get-cash button, when there is one, hides while the window is open.
void build_wheel(engine::Scene& scene, engine::GameObject& layer, PhoneWheel::PhoneWheelManager& manager);
