#pragma once
// Scenario command that waits for something to happen rather than for a set time, as a driver
// waits at a light for the go lamp: wait-until TARGET active|inactive [SECONDS] runs frames
// until the target's object is active (or inactive) in hierarchy, and fails after SECONDS
// (default 60) of game time.

#include "app/Script.h"

namespace app {

void addWaitCommands(ScriptRunner& runner);

} // namespace app
