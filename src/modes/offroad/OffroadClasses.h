#pragma once
// Makes the offroad mode's behaviours known by name.

#include "platform/Registry.h"

void registerOffroadClasses(Registry& registry);
