#include "engine/window/SurfaceSize.h"

#if !defined(__EMSCRIPTEN__)
#include <epoxy/glx.h>
#endif

namespace engine {

glm::ivec2 surfaceSize(SDL_Window* window) {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window, &w, &h);
#if !defined(__EMSCRIPTEN__)
  // Only a GLX context current on this very window answers for it: X11 without EGL, where SDL
  // has loaded libGL itself (elsewhere libGL may be missing, and asking would load it).
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool glx = driver && SDL_strcmp(driver, "x11") == 0 &&
                   !SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE);
  if (glx && SDL_GL_GetCurrentWindow() == window && glXGetCurrentContext()) {
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    unsigned int gw = 0, gh = 0;
    glXQueryDrawable(display, drawable, GLX_WIDTH, &gw);
    glXQueryDrawable(display, drawable, GLX_HEIGHT, &gh);
    if (gw > 0 && gh > 0) return {static_cast<int>(gw), static_cast<int>(gh)};
  }
#endif
  return {w, h};
}

} // namespace engine
