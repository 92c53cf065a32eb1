#pragma once
// Every component type a scene file can name: each layer of the engine adds its own, from
// physics up to the user interface; docs/scene-format.md lists them for level designers.

#include "engine/scenes/ComponentTypes.h"

namespace engine {

ComponentTypes makeComponentTable();

} // namespace engine
