#pragma once
// Keyboard and gamepads to the named driving inputs, each key and pad control a source of its
// own (DrivingInputs.h), so letting go of W while the up arrow is held keeps the throttle on.
// Scenario scripts press the driving inputs themselves and never pass through here.
//
// Pads are SDL game controllers, opened as they are plugged in; the bound stick steers
// analogue-wise. "back" is counted, for the user interface to act on (pause, or back).

#include "engine/DrivingInputs.h"
#include "engine/input/InputBindings.h"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace engine {

class PlayerInput {
public:
  PlayerInput(DrivingInputs& inputs, InputBindings bindings);
  PlayerInput(const PlayerInput&) = delete;
  PlayerInput& operator=(const PlayerInput&) = delete;
  ~PlayerInput();

  // Opens SDL's game-controller support, once; the pads already plugged in then arrive as
  // SDL_CONTROLLERDEVICEADDED events. The window calls it as it first handles events, after the
  // first frame is on screen: the 2 ms it takes are not waited for at the start.
  void openPads();
  // A window event: keys, pad buttons, triggers and sticks, pads plugged in and out. True when
  // it was one of those.
  bool handle(const SDL_Event& event);
  // The window lost focus: everything held is let go.
  void releaseAll();
  // Presses of "back" since the last call.
  int takeBackPresses();
  // A short rumble on every pad that has one (the phone's vibration).
  void rumble();

  const InputBindings& bindings() const noexcept { return bindings_; }
  void setBindings(InputBindings bindings);
  int padsOpen() const noexcept { return static_cast<int>(pads_.size()); }

private:
  void press(std::uint64_t source, Action action);
  void let(std::uint64_t source);
  void padAxis(SDL_JoystickID pad, int axis, float value);
  void updateSteering();

  DrivingInputs& inputs_;
  InputBindings bindings_;
  bool padsOpened_ = false;
  bool controllerSystem_ = false;
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
  // The sources holding "back" (a press counts once however long it is held).
  std::set<std::uint64_t> backHeld_;
  // The pad's trigger and stick directions pushed past their point (they let go below it).
  std::set<std::uint64_t> axisOn_;
  std::map<SDL_JoystickID, float> padSteering_;
  int backPresses_ = 0;
};

} // namespace engine
