/*
 * Feeds SDL key and pad events into the driving inputs. handle sorts the event, looks up the bound
 * actions and calls press or let with a number that names the physical control, so two controls on
 * one action hold it separately. Triggers and sticks go through padAxis, which turns travel into
 * press and release and also steers in proportion. axisOn_ and backHeld_ remember what is held, so
 * they have to be cleared along with the driving inputs, as let and releaseAll do.
 */
#include "engine/input/PlayerInput.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// A trigger holds past a third of its travel and lets go below a quarter; a stick direction
// holds past half way and lets go below 40 %, so a control resting near the line does not
// flicker.
constexpr float kTriggerOn = 1.0f / 3.0f, kTriggerOff = 0.25f;
constexpr float kStickOn = 0.5f, kStickOff = 0.4f;
// Steering ignores the stick's slack around its centre.
constexpr float kDeadZone = 0.15f;

// Packs a pad control into one number: bit 0 is the negative direction, bits 1 to 6 the code, bit
// 7 marks an axis, bits 8 to 39 hold the pad and bit 40 is set. Keyboard scancodes stay far below
// bit 40, so the two cannot collide. On pad 0, leftx- (axis 0) gives bit 40 plus 0x81. A code of
// 64 or more would run into the axis bit.
std::uint64_t padSource(SDL_JoystickID pad, const PadControl& c) {
  return (std::uint64_t(1) << 40) | (std::uint64_t(static_cast<std::uint32_t>(pad)) << 8) |
         (c.kind == PadControl::Kind::Axis ? 0x80u : 0u) |
         (static_cast<std::uint64_t>(c.code) << 1) | (c.sign < 0 ? 1u : 0u);
}

constexpr std::uint64_t kPadSteering = std::uint64_t(2) << 40;

bool isTrigger(int axis) {
  return axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
}

} // namespace

PlayerInput::PlayerInput(DrivingInputs& inputs, InputBindings bindings)
    : inputs_(inputs), bindings_(std::move(bindings)) {}

void PlayerInput::openPads() {
  if (padsOpened_) return;
  // Set whatever the result, so a failed start is not tried again.
  padsOpened_ = true;
  controllerSystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

// Pads are closed while the subsystem still runs, and it is quit only if openPads got it started.
PlayerInput::~PlayerInput() {
  for (auto& [id, pad] : pads_)
    SDL_GameControllerClose(pad);
  if (controllerSystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void PlayerInput::setBindings(InputBindings bindings) {
  // Has to come first: padAxis skips a direction that has no actions, so one held under the old
  // bindings and unbound in the new ones would not be let go.
  releaseAll();
  bindings_ = std::move(bindings);
}

void PlayerInput::press(std::uint64_t source, Action action) {
  if (action == kBack) {
    // Only a source not yet in the set counts, so a second key for "back" pressed meanwhile is a
    // press of its own.
    if (backHeld_.insert(source).second) ++backPresses_;
    return;
  }
  inputs_.hold(source, *drivingInputOf(action));
}

void PlayerInput::let(std::uint64_t source) {
  backHeld_.erase(source);
  axisOn_.erase(source);
  inputs_.letGo(source);
}

// Presses of "back" already counted stay until takeBackPresses collects them.
void PlayerInput::releaseAll() {
  inputs_.releaseAll();
  backHeld_.clear();
  axisOn_.clear();
  padSteering_.clear();
  updateSteering();
}

int PlayerInput::takeBackPresses() {
  return std::exchange(backPresses_, 0);
}

void PlayerInput::rumble() {
  for (auto& [id, pad] : pads_)
    SDL_GameControllerRumble(pad, 0x6000, 0xC000, 250);
}

void PlayerInput::updateSteering() {
  float pad = 0.0f;
  for (auto& [id, amount] : padSteering_)
    if (std::abs(amount) > std::abs(pad)) pad = amount;
  // The pads steer as one source: the one pushed furthest.
  inputs_.setSteering(kPadSteering, pad);
}

void PlayerInput::padAxis(SDL_JoystickID pad, int axis, float value) {
  if (bindings_.steeringAxis && axis == *bindings_.steeringAxis) {
    // Stretches the travel beyond the dead zone over the full range, so steering starts from 0
    // without a jump: 0.575 gives (0.575 - 0.15) / 0.85 = 0.5.
    const float slack = std::max(0.0f, std::abs(value) - kDeadZone) / (1.0f - kDeadZone);
    // Pushed left (negative) steers left (positive).
    padSteering_[pad] = -std::copysign(std::min(slack, 1.0f), value);
    updateSteering();
  }
  // The steering axis comes here as well, so its directions can also be bound. With leftx at -0.6,
  // pushed is 0.6 for sign -1, which presses leftx-; it stays held at -0.45 and is let go at
  // -0.39.
  for (int sign : {1, -1}) {
    if (isTrigger(axis) && sign < 0) continue;
    const PadControl control{PadControl::Kind::Axis, axis, sign};
    const auto actions = bindings_.actionsOfPad(control);
    if (actions.empty()) continue;
    const float pushed = value * static_cast<float>(sign);
    const std::uint64_t source = padSource(pad, control);
    const bool holding = axisOn_.count(source) != 0;
    const float on = isTrigger(axis) ? kTriggerOn : kStickOn;
    const float off = isTrigger(axis) ? kTriggerOff : kStickOff;
    if (!holding && pushed >= on) {
      axisOn_.insert(source);
      for (Action a : actions)
        press(source, a);
    } else if (holding && pushed < off) {
      axisOn_.erase(source);
      let(source);
    }
  }
}

bool PlayerInput::handle(const SDL_Event& e) {
  switch (e.type) {
  case SDL_KEYDOWN:
    if (e.key.repeat) return true;
    for (Action a : bindings_.actionsOfKey(e.key.keysym.scancode))
      press(e.key.keysym.scancode, a);
    return true;
  case SDL_KEYUP:
    let(e.key.keysym.scancode);
    return true;
  case SDL_CONTROLLERDEVICEADDED:
    // In this event which is a device index; the instance id that later events carry has to be
    // asked for.
    if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
      const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
      if (pads_.count(id))
        SDL_GameControllerClose(pad); // already open: SDL reports pads present at start twice
      else
        pads_[id] = pad;
    }
    return true;
  case SDL_CONTROLLERDEVICEREMOVED: {
    const SDL_JoystickID id = e.cdevice.which;
    // What the pad held is let go with it.
    for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button)
      let(padSource(id, PadControl{PadControl::Kind::Button, button, 1}));
    for (int axis = 0; axis < SDL_CONTROLLER_AXIS_MAX; ++axis)
      for (int sign : {1, -1})
        let(padSource(id, PadControl{PadControl::Kind::Axis, axis, sign}));
    // Without these two steps the last steering of the removed pad would stay in force.
    padSteering_.erase(id);
    updateSteering();
    if (auto it = pads_.find(id); it != pads_.end()) {
      SDL_GameControllerClose(it->second);
      pads_.erase(it);
    }
    return true;
  }
  case SDL_CONTROLLERBUTTONDOWN:
  case SDL_CONTROLLERBUTTONUP: {
    const PadControl control{PadControl::Kind::Button, e.cbutton.button, 1};
    const std::uint64_t source = padSource(e.cbutton.which, control);
    if (e.type == SDL_CONTROLLERBUTTONDOWN)
      for (Action a : bindings_.actionsOfPad(control))
        press(source, a);
    else
      let(source);
    return true;
  }
  case SDL_CONTROLLERAXISMOTION:
    // SDL's axis values go down to -32768, a little past -1 after the division, hence the clamp.
    padAxis(e.caxis.which, e.caxis.axis, std::clamp(e.caxis.value / 32767.0f, -1.0f, 1.0f));
    return true;
  default:
    return false;
  }
}

} // namespace engine
