#pragma once
// Which keys and gamepad controls reach which named driving input, and the one key that goes
// back (pause in a level, back in a menu). Each action has a list of keys and a list of pad
// controls; the player's settings file replaces the lists it names.
//
// Keys are named as SDL names scancodes ("Up", "W", "Space", "Left Shift", "Escape"): by their
// place on the keyboard, so WASD stays under the left hand on any layout. Pad controls are the
// SDL game-controller names: buttons ("a", "leftshoulder", "dpleft", "start" ...), triggers
// ("lefttrigger", "righttrigger": held when pressed beyond a third), and stick directions
// ("leftx-", "lefty+": held when pushed beyond half way).

#include "engine/DrivingInputs.h"

#include <SDL.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The driving inputs in their order, then "back".
enum class Action : int {};
inline constexpr int kActionCount = static_cast<int>(kDrivingInputNames.size()) + 1;
inline constexpr Action kBack{static_cast<int>(kDrivingInputNames.size())};

inline Action actionOf(DrivingInput input) {
  return Action{static_cast<int>(input)};
}
// The driving input of an action; nullopt for "back".
std::optional<DrivingInput> drivingInputOf(Action action);
std::string_view actionName(Action action);
std::optional<Action> actionNamed(std::string_view name);

struct PadControl {
  enum class Kind { Button, Axis };
  Kind kind = Kind::Button;
  int code = 0; // SDL_GameControllerButton or SDL_GameControllerAxis
  int sign = 1; // sticks: the direction that holds it; triggers are always +1
  bool operator==(const PadControl&) const = default;
};

// One key or pad control by its written name; nullopt when there is none of that name.
std::optional<SDL_Scancode> keyNamed(std::string_view name);
std::optional<PadControl> padControlNamed(std::string_view name);
std::string padControlName(const PadControl& control);

class InputBindings {
public:
  // Arrows or WASD steer and drive, Space brakes, H horn, Q and E indicators, X hazard, R gear,
  // C camera, Escape back; on a pad the triggers drive and brake, the left stick steers
  // (InputBindings::steeringAxis), the shoulders work the indicators.
  static InputBindings defaults();

  const std::vector<SDL_Scancode>& keys(Action action) const;
  const std::vector<PadControl>& pad(Action action) const;
  void setKeys(Action action, std::vector<SDL_Scancode> keys);
  void setPad(Action action, std::vector<PadControl> controls);

  // Actions a key works (a key may work several).
  std::vector<Action> actionsOfKey(SDL_Scancode key) const;
  std::vector<Action> actionsOfPad(const PadControl& control) const;

  // The stick axis that steers analogue-wise (none: steering only by the bound directions).
  std::optional<SDL_GameControllerAxis> steeringAxis = SDL_CONTROLLER_AXIS_LEFTX;

private:
  std::array<std::vector<SDL_Scancode>, kActionCount> keys_;
  std::array<std::vector<PadControl>, kActionCount> pad_;
};

} // namespace engine
