#pragma once
// The physics side of the vehicle package, around each Bullet step: before it, the driven
// vehicle's wheels take the held controls (engine, brakes, steering) and every other vehicle
// parks; after it, rigs are built for vehicles whose bodies have just entered the world and
// every vehicle's speed reading is written.

#include "engine/DrivingInputs.h"

namespace engine {

class BulletPhysics;
struct SceneVehicles;
struct VehicleEntry;

// km/h in one m/s.
inline constexpr float kKmhPerMs = 3.6f;

// Sets the wheels of every rig for the coming step of fixedStep seconds.
void driveRigs(SceneVehicles& vehicles, VehicleEntry* driven, const DrivingInputs& inputs,
               float fixedStep);
// Gives a rig to every vehicle whose body is now in the scene's physics world.
void buildRigs(SceneVehicles& vehicles, BulletPhysics& physics);
// Writes each vehicle's speed reading from its rig (0 without one).
void writeSpeedReadings(SceneVehicles& vehicles);

} // namespace engine
