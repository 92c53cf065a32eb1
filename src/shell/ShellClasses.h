#pragma once
// Makes the shell's behaviours and one-run values known by name.

#include "platform/Registry.h"

void registerShellClasses(Registry& registry);
