#pragma once
// Every behaviour class and one-run value of the game, by name.

#include "engine/ClassRegistry.h"

namespace app {

void registerGameClasses(engine::ClassRegistry& registry);

} // namespace app
