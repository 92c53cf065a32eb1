#pragma once
// The physics components scene files can name (colliders, bodies, ground), added to the
// component table.

namespace engine {

class ComponentTypes;

void addPhysicsComponents(ComponentTypes& types);

} // namespace engine
