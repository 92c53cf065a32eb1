#pragma once
// The traffic components scene files can name, added to the component table.

namespace engine {

class ComponentTypes;

void addTrafficComponents(ComponentTypes& types);

} // namespace engine
