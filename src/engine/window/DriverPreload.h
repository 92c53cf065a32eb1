#pragma once
// Loads the GL driver's code on a thread of its own while SDL connects to the display, so that
// creating the window's context finds it in memory. On Mesa the driver is one large file (every
// gallium driver, llvmpipe included, is the same file under many names) linked to LLVM: loading
// and relocating them is about 30 ms, as long as SDL's own start (the display connection, input
// methods, keyboard tables), which needs neither. The load is the dynamic linker's alone: no GL
// call is made. It holds the linker's lock throughout, so a dlopen or dlsym elsewhere waits for
// it: SDL's events (D-Bus, looked up function by function) start before it.
//
//   SDL_InitSubSystem(SDL_INIT_EVENTS);
//   DriverPreload preload;
//   SDL_InitSubSystem(SDL_INIT_VIDEO); SDL_CreateWindow(...); SDL_GL_CreateContext(...);
//   // leaving the scope waits for the load (it is done by then)
//
// Once per process; the driver stays loaded for the run, as it does once a context was made.
// libGL is loaded beside it (DriverPreload.cpp says why). Nothing is loaded in the browser,
// where there is no driver file, nor when LIBGL_DRIVERS_PATH or ROADLINE_NO_DRIVER_PRELOAD is
// set (drivers chosen by hand, or measuring without it).

#if !defined(__EMSCRIPTEN__)
#include <thread>
#endif

namespace engine {

class DriverPreload {
public:
  DriverPreload();
  DriverPreload(const DriverPreload&) = delete;
  DriverPreload& operator=(const DriverPreload&) = delete;
  ~DriverPreload() = default; // waits for the load

private:
#if !defined(__EMSCRIPTEN__)
  std::jthread loader_;
#endif
};

} // namespace engine
