#pragma once
// Scenario commands for bodies: teleport TARGET, dump body TARGET, expect drag VALUE,
// expect kinematic true|false (the last two check the driven vehicle).

#include "app/Script.h"

#include "engine/physics/BulletPhysics.h"

namespace app {

void addPhysicsCommands(ScriptRunner& runner, engine::BulletPhysics& physics);

} // namespace app
