#pragma once
// The animation components scene files can name (AnimatorClips), added to the component table.

namespace engine {

class ComponentTypes;

void addAnimationComponents(ComponentTypes& types);

} // namespace engine
