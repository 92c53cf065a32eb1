#pragma once
// The named driving inputs that change a setting rather than the wheels: each press of
// "indicatorLeft", "indicatorRight" or "hazard" toggles the driven vehicle's indicator, "gear"
// steps the scene's gear control drive, neutral, reverse and round to drive again, "camera"
// swaps third and first person on the scene's active driving camera. Presses made while no
// vehicle is driven are dropped. The horn is held, not pressed.

#include "engine/DrivingInputs.h"

#include "platform/VehicleKit.h"

namespace engine {

struct SceneVehicles;
struct VehicleEntry;

// The gear after one press of "gear".
Gear nextGear(Gear gear);

// Takes this step's presses and applies them to the driven vehicle (nullptr: none).
void applyPresses(DrivingInputs& inputs, SceneVehicles& vehicles, VehicleEntry* driven);

// Whether the horn of the driven vehicle sounds.
bool hornHeld(const DrivingInputs& inputs);

// Runs the bindings of the scene's on-screen driving controls (DrivingControl.h) whose input
// went down or came up since they last ran.
void followControls(const DrivingInputs& inputs, SceneVehicles& vehicles);

} // namespace engine
