#pragma once
// Makes the showroom's behaviours and one-run values known by name.

#include "platform/Registry.h"

void registerGarageClasses(Registry& registry);
