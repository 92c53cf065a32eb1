#include "engine/window/DriverPreload.h"

#if defined(__EMSCRIPTEN__)

namespace engine {

DriverPreload::DriverPreload() = default;

} // namespace engine

#else

#include <dlfcn.h>

#include <cstdlib>
#include <mutex>

namespace engine {

namespace {

#if defined(ROADLINE_GL_DRIVER_FILE)
constexpr const char* kDriverFile = ROADLINE_GL_DRIVER_FILE;
#else
constexpr const char* kDriverFile = "";
#endif

std::once_flag preloaded;

bool wanted() {
  return kDriverFile[0] != '\0' && !std::getenv("LIBGL_DRIVERS_PATH") &&
         !std::getenv("ROADLINE_NO_DRIVER_PRELOAD");
}

} // namespace

DriverPreload::DriverPreload() {
  if (!wanted()) return;
  std::call_once(preloaded, [this] {
    loader_ = std::jthread([] {
      // Kept for the process's life: it is the driver the run draws with.
      (void)dlopen(kDriverFile, RTLD_NOW | RTLD_GLOBAL);
      // libepoxy asks whether the context is GLX's before it first resolves each GL function,
      // looking for libGL without loading it: with an EGL context and no libGL loaded, that is
      // a search of the library path every time, some 300 times (10 ms) before the first frame.
      (void)dlopen("libGL.so.1", RTLD_LAZY | RTLD_LOCAL);
    });
  });
}

} // namespace engine

#endif
