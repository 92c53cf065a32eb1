#pragma once
// The vehicle package's components scene files can name (handling, wheels, parts, the
// driving camera and controls, the road graph), added to the component table.

namespace engine {

class ComponentTypes;

void addVehicleComponents(ComponentTypes& types);

} // namespace engine
