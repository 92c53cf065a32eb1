#pragma once
// Makes the route mode's behaviours known by name.

#include "platform/Registry.h"

void registerRouteClasses(Registry& registry);
