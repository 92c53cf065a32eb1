#pragma once
// Makes the level frame's behaviours known by name.

#include "platform/Registry.h"

void registerLevelClasses(Registry& registry);
