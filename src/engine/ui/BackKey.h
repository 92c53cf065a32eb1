#pragma once
// The back key (Escape, a pad's start or back button): it presses the BackButton that the
// player sees last drawn, if it can be pressed and nothing covers it: the pause button in a level,
// the close or back button of the panel on top. A click, as if pressed and let go where it is.

#include <glm/vec2.hpp>

namespace engine {

class Scene;

// True when a back button was pressed.
bool pressBack(Scene& scene, glm::ivec2 screen);

} // namespace engine
