#include "engine/window/Window.h"

#include "engine/window/DriverPreload.h"
#include "engine/window/SurfaceSize.h"

#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace engine {

namespace {

[[noreturn]] void fail(const std::string& what) {
  throw WindowError(what + ": " + SDL_GetError());
}

} // namespace

Window::Window(const WindowOptions& options) {
  if (options.offscreen && !std::getenv("SDL_VIDEODRIVER"))
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  // On X11 the context comes through GLX, SDL's default. EGL opens the window about 20 ms
  // sooner (GLX makes and drops a context of its own to list its extensions), but Mesa's EGL
  // takes 2 to 3 ms longer to present every software-drawn frame (an empty 1280 x 720 frame:
  // 6.0 against 3.7 ms on llvmpipe and Xvfb). SDL_VIDEO_X11_FORCE_EGL=1 chooses it.
  // Events first: SDL sets up D-Bus there, looking up its functions through the dynamic linker,
  // which the driver's load below holds for its whole length.
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) fail("cannot start SDL events");
  // The driver loads while SDL connects to the display; it is in memory when the context is made.
  const DriverPreload preload;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    fail("cannot start SDL video");
  }

  // The phone's API on the desktop too: OpenGL ES 3.0, so the phone build is a build change.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  title_ = options.title;
  flags_ = flags & ~static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP);
  window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.size.x, options.size.y, flags);
  if (!window_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    fail("cannot open a window");
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    fail("cannot make an OpenGL ES 3.0 context");
  }
  if (epoxy_is_desktop_gl() || epoxy_gl_version() < 30) {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw WindowError("the context is not OpenGL ES 3.0 or later");
  }
  fullscreen_ = options.fullscreen;
  // Adaptive vsync first where the driver has it, plain vsync otherwise.
  vsync_ = options.vsync;
  if (vsync_ && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  if (!vsync_) SDL_GL_SetSwapInterval(0);
  // Nothing is presented under SDL's offscreen driver, so nothing waits for a frame to be
  // drawn: llvmpipe queued frame after frame (995 MiB after 1,500 bench frames against 134
  // under Xvfb). Waiting for each frame before the swap keeps memory flat (131 MiB).
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool offscreen = driver && std::string_view(driver) == "offscreen";
  finishBeforeSwap_ = offscreen;
  surfaceFixed_ = offscreen;
  // The screen saver is allowed until the game asks to keep the screen awake.
  SDL_EnableScreenSaver();
}

Window::~Window() {
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

glm::ivec2 Window::drawableSize() const {
  return surfaceSize(window_);
}

void Window::resize(glm::ivec2 size) {
  if (fullscreen_) setFullscreen(false);
  if (surfaceFixed_) {
    remakeAt(size);
    return;
  }
  SDL_SetWindowSize(window_, size.x, size.y);
  // Mesa's software GLX gives the window's buffers the drawable's new size at the next swap: a
  // script that draws only the frames it checks drew the first after a resize at the old size.
  present();
}

// SDL's offscreen driver draws on an EGL pbuffer made with the window, at the window's size, and
// never resizes it: SDL takes a new size for the window's and the drawable's while GL draws and
// reads the old one (a screen made wider read black beyond it). A window made at the new size
// brings a pbuffer of that size, and the context moves over to it; on failure the old stays.
void Window::remakeAt(glm::ivec2 size) {
  SDL_Window* remade = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, size.x, size.y, flags_);
  if (!remade || SDL_GL_MakeCurrent(remade, context_) != 0) {
    std::fprintf(stderr, "roadline: cannot open the window at %d x %d: %s\n", size.x, size.y,
                 SDL_GetError());
    if (remade) SDL_DestroyWindow(remade);
    SDL_GL_MakeCurrent(window_, context_);
    return;
  }
  SDL_DestroyWindow(window_);
  window_ = remade;
  ++remakes_;
}

void Window::present() {
  if (finishBeforeSwap_) glFinish();
  SDL_GL_SwapWindow(window_);
}

void Window::setFullscreen(bool fullscreen) {
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
    fullscreen_ = fullscreen;
}

void Window::setKeepAwake(bool keepAwake) {
  if (keepAwake == keepAwake_) return;
  keepAwake_ = keepAwake;
  if (keepAwake)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

void Window::handle(const SDL_Event& event) {
  switch (event.type) {
  case SDL_QUIT:
    closeRequested_ = true;
    break;
  case SDL_WINDOWEVENT:
    if (event.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
    if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focused_ = false;
    if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focused_ = true;
    break;
  case SDL_KEYDOWN:
    if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) toggleFullscreen();
    break;
  default:
    break;
  }
}

void Window::pollEvents(const std::function<void(const SDL_Event&)>& handler) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    handle(event);
    if (handler) handler(event);
  }
}

const char* Window::videoDriver() const {
  return SDL_GetCurrentVideoDriver();
}

} // namespace engine
