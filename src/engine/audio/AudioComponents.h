#pragma once
// The sound component scene files can name, added to the component table.

namespace engine {

class ComponentTypes;

void addAudioComponents(ComponentTypes& types);

} // namespace engine
