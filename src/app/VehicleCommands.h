#pragma once
// Scenario commands for driving: drive-to TARGET [SECONDS] (the autopilot drives the driven
// vehicle there with the ordinary controls, along the level's roads, and the line ends in the
// frame the target reports it; it fails, saying where the vehicle got to, after the time
// limit; it keeps its distance from the traffic given), expect speed MIN MAX (km/h of the driven
// vehicle, inclusive) and dump vehicle.

#include "app/Script.h"

namespace engine {
class RoadUsers;
class VehicleSystem;
} // namespace engine

namespace app {

void addVehicleCommands(ScriptRunner& runner, engine::VehicleSystem& vehicles,
                        const engine::RoadUsers* traffic);

} // namespace app
