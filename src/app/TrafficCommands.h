#pragma once
// Scenario commands for road traffic: traffic off|light|normal (the density, from the next
// frame on; before the first wait, for the first scene too), expect traffic off|light|normal
// (the density run), expect traffic-speed T MIN MAX (a traffic vehicle's speed in km/h) and
// expect traffic-horns T N (how often it has sounded its horn).

#include "app/Script.h"

namespace app {

void addTrafficCommands(ScriptRunner& runner);

} // namespace app
