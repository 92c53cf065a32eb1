#pragma once

#include <SDL.h>
#include <glm/vec2.hpp>

namespace engine {

// The size in pixels of what the window's GL context draws on. On X11 without a window manager
// a change to or from full screen is never carried out, yet SDL takes the size it asked for as
// the window's; the GLX drawable keeps the size the X server gives it, and is asked instead.
glm::ivec2 surfaceSize(SDL_Window* window);

} // namespace engine
