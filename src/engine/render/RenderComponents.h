#pragma once
// The components scene files can name that the renderer draws (cameras, shapes, the
// environment, blob shadows), added to the component table.

namespace engine {

class ComponentTypes;

void addRenderComponents(ComponentTypes& types);

} // namespace engine
