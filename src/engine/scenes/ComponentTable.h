#pragma once
// The one table from the component types of scene files to C++ components.

#include "engine/scenes/ComponentTypes.h"

namespace engine {

ComponentTypes makeComponentTable();

} // namespace engine
