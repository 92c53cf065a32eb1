#pragma once
// What the driver sees and hears of a vehicle, once a frame after the late ticks: indicator
// lamps blinking on game time, the horn while held, the engine sound of the driven vehicle
// revving with throttle and speed (its note rising with the revs; the others fall silent), and
// the chase camera.

#include "engine/vehicles/ChaseCamera.h"

namespace engine {

struct SceneVehicles;
struct VehicleEntry;

// Indicator lamps blink at this rate on game time, lit for the first half of each period.
inline constexpr double kBlinkHz = 1.5;

// Shows the indicator lamps as they blink and the brake lamps while the driver brakes; true
// when the indicator lamps came on or went off: the relay ticks.
bool showLamps(VehicleEntry& entry, double time);
// Shows the scene's dashboard telltales that the driven vehicle's lit lamps light (none while
// no vehicle is driven).
void showTelltales(SceneVehicles& vehicles, const VehicleEntry* driven);
// Turns the speedometers' needles to the driven vehicle's speed and letters the gear.
void showSpeedometers(SceneVehicles& vehicles, const VehicleEntry* driven);
void playSounds(VehicleEntry& entry, bool driven, bool hornHeld);
// The drawn parts that move: the body leaning out of corners, the wheels turning, steering and
// riding the suspension, the door leaves sliding open while the door animator's "DoorOpen" is on.
void moveParts(VehicleEntry& entry, float dt);
// Places the scene's active driving camera behind (or in) the driven vehicle, in front of
// whatever the sweep finds in the way.
void placeCamera(SceneVehicles& vehicles, const VehicleEntry& driven, float dt,
                 const ChaseCamera::Sweep& sweep);

} // namespace engine
