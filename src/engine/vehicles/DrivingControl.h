#pragma once
// Marks a button as an on-screen driving control (the accelerator pedal, as a rule): it is that
// control, however the control is worked. Holding it holds the driving input; and whenever the
// input goes down, by the key, the pad, the pointer on the button or the autopilot, the
// button's onPress bindings run, and its onRelease ones when it comes up. So every way of
// driving meets what the scene binds to the pedal (the level's Down and Up). Engine-only.

#include "engine/DrivingInputs.h"

#include "platform/Component.h"

namespace engine {

class DrivingControl final : public Component {
public:
  DrivingInput input = DrivingInput::Throttle;
  // Whether the input was down when the bindings last ran (state of the vehicle package).
  bool down = false;
};

} // namespace engine
