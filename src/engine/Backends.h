#pragma once
// The machine the game runs on, as one set of backends that the runner chooses and hands to
// the runtime: the headless runner and the tests pass the recording set (RecordingBackends.h),
// the windowed runner its SDL set. The game reaches each through its platform/ interface
// (Device, Audio, Input, AdService, VehicleKit); the runtime needs the few extras declared
// here, and calls the presentation backends at the end of every frame. Nothing but the runner
// knows which set is in use.

#include "platform/AdService.h"
#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/Input.h"
#include "platform/VehicleKit.h"

#include <glm/vec2.hpp>

#include <functional>
#include <string_view>

namespace engine {

class Journal;
class Scene;
struct AudioFrame;

// The device, with what the runner asks of it.
class DeviceBackend : public Device {
public:
  // The game asked to quit (the runner ends the run after the frame).
  virtual bool quitRequested() const = 0;
  // The screen becomes this many pixels: a window is resized to it, a headless run lays its
  // user interface out for it from the next frame on.
  virtual void resizeScreen(glm::ivec2 size) = 0;
  // What opens web addresses: true when the address was handed to a browser.
  virtual void setOpener(std::function<bool(std::string_view)> opener) = 0;
};

// Pointer state that the game reads. The runtime's pointer path (Runtime::pointer) writes it
// from window events or script commands; per-frame motion is cleared when a frame has run.
class InputBackend : public Input {
public:
  virtual void setPointer(bool held, glm::vec2 position) = 0;
  virtual void setAxis(std::string_view name, float value) = 0;
  virtual void endFrame() = 0;
};

// Draws the scene as the frame left it (3D view, then the user interface laid out for the
// screen size the device reports). Called once a frame, after the stored-progress commit.
class Presenter {
public:
  virtual ~Presenter() = default;
  virtual void draw(Scene& scene) = 0;
};

// Plays the frame's sound changes (AudioFrame.h): what started, what stopped, at what
// volume. Called once a frame, after drawing.
class AudioOutput {
public:
  virtual ~AudioOutput() = default;
  virtual void apply(const AudioFrame& frame) = 0;
};

struct Backends {
  DeviceBackend& device;
  Audio& audio;
  InputBackend& input;
  AdService& ads;
  VehicleKit& vehicleKit;
  // None in a headless run: nothing is drawn or played, the bookkeeping still runs.
  Presenter* presenter = nullptr;
  AudioOutput* audioOutput = nullptr;
  // Bound by the runtime to its event log, for backends that record requests.
  Journal* journal = nullptr;
};

} // namespace engine
