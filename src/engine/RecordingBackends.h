#pragma once
// The backends of headless runs and tests: the device records what the game asks of it
// ("device: vibrate"), adverts are recorded ("ad: showInterstitial"), pointer input is what
// scripts set, nothing is drawn or played. The headless runner hands these to the runtime.

#include "engine/AdLog.h"
#include "engine/AppDevice.h"
#include "engine/Backends.h"
#include "engine/Journal.h"
#include "engine/Settings.h"

#include <cstdint>

namespace engine {

// Headless runs lay out the user interface for this screen unless told otherwise (--size).
inline constexpr glm::ivec2 kHeadlessScreen{1920, 1080};

struct RecordingBackends {
  explicit RecordingBackends(std::uint64_t seed = 1, glm::ivec2 screen = kHeadlessScreen)
      : device(journal, seed), ads(journal) {
    device.setScreenSize(screen);
    // A recorded run never opens a browser.
    device.setOpener([](std::string_view) { return true; });
  }
  RecordingBackends(const RecordingBackends&) = delete;
  RecordingBackends& operator=(const RecordingBackends&) = delete;

  Backends backends() {
    return Backends{device, audio, input, ads, vehicleKit, nullptr, nullptr, &journal};
  }

  Journal journal;
  AppDevice device;
  AdLog ads;
  AudioSettings audio;
  PointerInput input;
  ControlLayoutState vehicleKit;
};

} // namespace engine
