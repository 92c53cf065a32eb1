#pragma once
// Scenario commands for the menus' widgets: type T TEXT (into a text field), slide T V (move
// a slider, notifying its listeners), expect panel T K (a snapping list's panel) and
// expect rotation T X Y Z [TOL] (world rotation, Euler degrees, within TOL degrees).

#include "app/Script.h"

namespace app {

void addWidgetCommands(ScriptRunner& runner);

} // namespace app
