#pragma once
// Scenario commands for road traffic: traffic off|light|normal (the density, from the next
// frame on; before the first wait, for the first scene too) and expect traffic-speed T MIN MAX
// (a traffic vehicle's speed in km/h).

#include "app/Script.h"

namespace engine {
class TrafficSystem;
}

namespace app {

void addTrafficCommands(ScriptRunner& runner, engine::TrafficSystem& traffic);

} // namespace app
