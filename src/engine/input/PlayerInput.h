#pragma once
// Keyboard and gamepads to the named driving inputs. Several keys, buttons and on-screen
// controls may hold one input at once: it is pressed when the first takes hold and released
// when the last lets go, so letting go of W while the up arrow is held keeps the throttle on.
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
#include <vector>

namespace engine {

class PlayerInput {
public:
  // Opens SDL's game-controller support (and the pads already plugged in).
  PlayerInput(DrivingInputs& inputs, InputBindings bindings);
  PlayerInput(const PlayerInput&) = delete;
  PlayerInput& operator=(const PlayerInput&) = delete;
  ~PlayerInput();

  // A window event: keys, pad buttons, triggers and sticks, pads plugged in and out. True when
  // it was one of those.
  bool handle(const SDL_Event& event);
  // Holds and lets go of a driving input for a source of the game's own (an on-screen control,
  // by an id of its choosing above kOwnSources); stepping inputs step once per hold.
  static constexpr std::uint64_t kOwnSources = std::uint64_t(1) << 48;
  void hold(std::uint64_t source, DrivingInput input);
  void letGo(std::uint64_t source);
  // Steering from a source of the game's own (the on-screen wheel), 1 full left to -1 full
  // right; the stick's and this add up.
  void setOwnSteering(float amount);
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
  bool controllerSystem_ = false;
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
  // What each source holds, and how many sources hold each action.
  std::map<std::uint64_t, std::vector<Action>> held_;
  std::array<int, kActionCount> holders_{};
  std::map<SDL_JoystickID, float> padSteering_;
  float ownSteering_ = 0.0f;
  int backPresses_ = 0;
};

} // namespace engine
