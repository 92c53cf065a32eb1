#pragma once
// Makes the traffic-rule mode's behaviours known by name.

#include "platform/Registry.h"

void registerTrafficClasses(Registry& registry);
