#pragma once
// The backends of a windowed run, handed to the runtime by the windowed runner: the device
// (screen size from the window's drawable, keep-awake to the screen saver, a real browser for
// web addresses), the master volume, pointer input, adverts, the control layout and the sound
// card (SDL_mixer). The presenter is the runner's.

#include "engine/AdLog.h"
#include "engine/AppDevice.h"
#include "engine/Backends.h"
#include "engine/Journal.h"
#include "engine/Settings.h"
#include "engine/audio/SoundOutput.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

struct WindowBackends {
  WindowBackends(std::uint64_t seed, glm::ivec2 screen) : device(journal, seed), ads(journal) {
    device.setScreenSize(screen);
    sound = SoundOutput::open(soundError);
  }
  WindowBackends(const WindowBackends&) = delete;
  WindowBackends& operator=(const WindowBackends&) = delete;

  Backends backends(Presenter* presenter) {
    return Backends{device, audio, input, ads, vehicleKit, presenter, sound.get(), &journal};
  }

  Journal journal;
  AppDevice device;
  AdLog ads;
  AudioSettings audio;
  PointerInput input;
  ControlLayoutState vehicleKit;
  // The sound card; none (and why in soundError) on a machine without one.
  std::unique_ptr<SoundOutput> sound;
  std::string soundError;
};

} // namespace engine
