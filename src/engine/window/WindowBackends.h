#pragma once
// The backends of a windowed run, handed to the runtime by the windowed runner: the device
// (screen size from the window's drawable, keep-awake to the screen saver, a real browser for
// web addresses), the master volume, pointer input, adverts and the control layout. The
// presenter and the audio output are the runner's. Input, adverts and audio output grow their
// SDL implementations in engine/input, engine/ui and engine/audio; they plug in here.

#include "engine/AdLog.h"
#include "engine/AppDevice.h"
#include "engine/Backends.h"
#include "engine/Journal.h"
#include "engine/Settings.h"

#include <cstdint>

namespace engine {

struct WindowBackends {
  WindowBackends(std::uint64_t seed, glm::ivec2 screen) : device(journal, seed), ads(journal) {
    device.setScreenSize(screen);
  }
  WindowBackends(const WindowBackends&) = delete;
  WindowBackends& operator=(const WindowBackends&) = delete;

  Backends backends(Presenter* presenter, AudioOutput* audioOutput = nullptr) {
    return Backends{device, audio, input, ads, vehicleKit, presenter, audioOutput, &journal};
  }

  Journal journal;
  AppDevice device;
  AdLog ads;
  AudioSettings audio;
  PointerInput input;
  ControlLayoutState vehicleKit;
};

} // namespace engine
