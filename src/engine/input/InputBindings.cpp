/*
 * Keeps the keys and pad controls bound to each action, and converts actions, keys and pad
 * controls from or to text. Both tables are indexed by the action's number. Driving inputs and
 * actions share their numbers, except for kBack, which is handled before any cast or name lookup.
 * Text that names nothing comes back as an empty optional. Lookups from a key or control back to
 * its actions search the tables in order.
 */
#include "engine/input/InputBindings.h"

#include <algorithm>

namespace engine {

namespace {

// Tells the axes whose names carry no direction from the sticks, whose names need one; reading and
// writing names must agree on this.
bool isTrigger(int axis) {
  return axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
}

std::size_t index(Action action) {
  return static_cast<std::size_t>(action);
}

} // namespace

// Empty for kBack, which has no DrivingInput to cast to.
std::optional<DrivingInput> drivingInputOf(Action action) {
  if (action == kBack) return std::nullopt;
  return static_cast<DrivingInput>(static_cast<int>(action));
}

std::string_view actionName(Action action) {
  if (action == kBack) return "back";
  return kDrivingInputNames[index(action)];
}

std::optional<Action> actionNamed(std::string_view name) {
  if (name == "back") return kBack;
  if (auto input = drivingInputNamed(name)) return actionOf(*input);
  return std::nullopt;
}

std::optional<SDL_Scancode> keyNamed(std::string_view name) {
  // SDL reads a name up to its first NUL: "W\u0000" would be taken for "W".
  if (name.find('\0') != std::string_view::npos) return std::nullopt;
  // SDL needs a terminated string, which a string_view does not promise, hence the copy.
  const SDL_Scancode key = SDL_GetScancodeFromName(std::string(name).c_str());
  if (key == SDL_SCANCODE_UNKNOWN) return std::nullopt;
  return key;
}

// Reads SDL's control names, with a trailing + or - for a stick's direction. "a" gives a button,
// "lefttrigger" an axis with sign 1 and "leftx-" an axis with sign -1. "leftx" fails for want of a
// direction, and "a+" fails because a signed name is only tried as an axis.
std::optional<PadControl> padControlNamed(std::string_view name) {
  if (name.find('\0') != std::string_view::npos) return std::nullopt;
  std::string base(name);
  int sign = 0;
  if (!base.empty() && (base.back() == '+' || base.back() == '-')) {
    sign = base.back() == '+' ? 1 : -1;
    base.pop_back();
  }
  const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(base.c_str());
  if (button != SDL_CONTROLLER_BUTTON_INVALID && sign == 0)
    return PadControl{PadControl::Kind::Button, button, 1};
  const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(base.c_str());
  if (axis == SDL_CONTROLLER_AXIS_INVALID) return std::nullopt;
  // A trigger only pulls one way; a stick needs its direction.
  if (isTrigger(axis) ? sign != 0 : sign == 0) return std::nullopt;
  // A trigger is stored with sign 1, as defaults() stores it, though its name has no sign.
  return PadControl{PadControl::Kind::Axis, axis, isTrigger(axis) ? 1 : sign};
}

// Writes the form padControlNamed reads, so a stick pushed left becomes "leftx-" and a trigger
// stays unsigned. A code SDL has no name for is written with "?", which does not read back.
std::string padControlName(const PadControl& control) {
  if (control.kind == PadControl::Kind::Button) {
    const char* name =
        SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(control.code));
    return name ? name : "?";
  }
  const char* name =
      SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(control.code));
  std::string written = name ? name : "?";
  if (!isTrigger(control.code)) written += control.sign > 0 ? "+" : "-";
  return written;
}

InputBindings InputBindings::defaults() {
  InputBindings b;
  // Each call replaces the action's whole list, so all its keys must be given together.
  auto keys = [&b](DrivingInput input, std::vector<SDL_Scancode> k) {
    b.setKeys(actionOf(input), std::move(k));
  };
  keys(DrivingInput::Throttle, {SDL_SCANCODE_UP, SDL_SCANCODE_W});
  keys(DrivingInput::Brake, {SDL_SCANCODE_DOWN, SDL_SCANCODE_S, SDL_SCANCODE_SPACE});
  keys(DrivingInput::Left, {SDL_SCANCODE_LEFT, SDL_SCANCODE_A});
  keys(DrivingInput::Right, {SDL_SCANCODE_RIGHT, SDL_SCANCODE_D});
  keys(DrivingInput::Handbrake, {SDL_SCANCODE_LSHIFT});
  keys(DrivingInput::Horn, {SDL_SCANCODE_H});
  keys(DrivingInput::IndicatorLeft, {SDL_SCANCODE_Q});
  keys(DrivingInput::IndicatorRight, {SDL_SCANCODE_E});
  keys(DrivingInput::Hazard, {SDL_SCANCODE_X});
  keys(DrivingInput::Gear, {SDL_SCANCODE_R});
  keys(DrivingInput::Camera, {SDL_SCANCODE_C});
  b.setKeys(kBack, {SDL_SCANCODE_ESCAPE});

  auto button = [](SDL_GameControllerButton code) {
    // Sign 1 is also what padControlNamed gives a button, which keeps default and parsed bindings
    // alike.
    return PadControl{PadControl::Kind::Button, code, 1};
  };
  auto pad = [&b](DrivingInput input, std::vector<PadControl> c) {
    b.setPad(actionOf(input), std::move(c));
  };
  pad(DrivingInput::Throttle,
      {PadControl{PadControl::Kind::Axis, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1}});
  pad(DrivingInput::Brake,
      {PadControl{PadControl::Kind::Axis, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1}});
  pad(DrivingInput::Left, {button(SDL_CONTROLLER_BUTTON_DPAD_LEFT)});
  pad(DrivingInput::Right, {button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)});
  pad(DrivingInput::Handbrake, {button(SDL_CONTROLLER_BUTTON_A)});
  pad(DrivingInput::Horn, {button(SDL_CONTROLLER_BUTTON_B)});
  pad(DrivingInput::IndicatorLeft, {button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER)});
  pad(DrivingInput::IndicatorRight, {button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER)});
  pad(DrivingInput::Hazard, {button(SDL_CONTROLLER_BUTTON_DPAD_UP)});
  pad(DrivingInput::Gear, {button(SDL_CONTROLLER_BUTTON_X)});
  pad(DrivingInput::Camera, {button(SDL_CONTROLLER_BUTTON_Y)});
  b.setPad(kBack, {button(SDL_CONTROLLER_BUTTON_START), button(SDL_CONTROLLER_BUTTON_BACK)});
  return b;
}

// The reference is to the stored list, so a later setKeys for the same action changes what it
// shows. An action outside the table throws std::out_of_range.
const std::vector<SDL_Scancode>& InputBindings::keys(Action action) const {
  return keys_.at(index(action));
}

const std::vector<PadControl>& InputBindings::pad(Action action) const {
  return pad_.at(index(action));
}

// Replaces the list rather than adding to it; an empty one unbinds the action. The key is not
// taken away from other actions that hold it.
void InputBindings::setKeys(Action action, std::vector<SDL_Scancode> keys) {
  keys_.at(index(action)) = std::move(keys);
}

void InputBindings::setPad(Action action, std::vector<PadControl> controls) {
  pad_.at(index(action)) = std::move(controls);
}

// One key may serve several actions, so the result is a list, in order of action number and empty
// for an unbound key. A key listed twice under one action still yields that action once.
std::vector<Action> InputBindings::actionsOfKey(SDL_Scancode key) const {
  std::vector<Action> found;
  for (int a = 0; a < kActionCount; ++a)
    if (std::find(keys_[static_cast<std::size_t>(a)].begin(),
                  keys_[static_cast<std::size_t>(a)].end(),
                  key) != keys_[static_cast<std::size_t>(a)].end())
      found.push_back(Action{a});
  return found;
}

// The same search over the pad lists, relying on PadControl's own equality.
std::vector<Action> InputBindings::actionsOfPad(const PadControl& control) const {
  std::vector<Action> found;
  for (int a = 0; a < kActionCount; ++a) {
    const auto& list = pad_[static_cast<std::size_t>(a)];
    if (std::find(list.begin(), list.end(), control) != list.end()) found.push_back(Action{a});
  }
  return found;
}

} // namespace engine
