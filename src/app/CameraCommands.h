#pragma once
// Scenario commands for the driving camera and the control layout: expect camera
// third|first, expect orbit X Y, expect layout buttons|wheel.

#include "app/Script.h"

namespace app {

void addCameraCommands(ScriptRunner& runner);

} // namespace app
