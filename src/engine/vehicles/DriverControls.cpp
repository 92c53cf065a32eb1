/*
 * Applies driving inputs to settings and on-screen controls in two ways. Counted presses are taken
 * and replayed one by one on the indicator, gear and camera, while held inputs are compared with
 * each control's stored state so that its button runs only on a change.
 */
#include "engine/vehicles/DriverControls.h"

#include "engine/vehicles/DrivingControl.h"
#include "engine/vehicles/SceneVehicles.h"

#include "platform/SceneObject.h"
#include "platform/Widgets.h"

namespace engine {

namespace {
// Pressing the active side switches it off; another side replaces it directly, without passing
// through Off.
Indicator toggled(Indicator current, Indicator side) {
  return current == side ? Indicator::Off : side;
}
} // namespace

Gear nextGear(Gear gear) {
  switch (gear) {
  case Gear::Drive:
    return Gear::Neutral;
  case Gear::Neutral:
    return Gear::Reverse;
  case Gear::Reverse:
    return Gear::Drive;
  }
  return Gear::Drive;
}

void applyPresses(DrivingInputs& inputs, SceneVehicles& v, VehicleEntry* driven) {
  // All five counts are taken before the check for a driven vehicle, so presses made without one
  // can't reach the next vehicle.
  const int left = inputs.takePresses(DrivingInput::IndicatorLeft);
  const int right = inputs.takePresses(DrivingInput::IndicatorRight);
  const int hazard = inputs.takePresses(DrivingInput::Hazard);
  const int gear = inputs.takePresses(DrivingInput::Gear);
  const int camera = inputs.takePresses(DrivingInput::Camera);
  if (!driven) return;
  Indicator& indicator = driven->vehicle->indicator;
  // Presses apply by kind, not in the order they were made: from Off, one left and one right end
  // at Right, and two lefts cancel out.
  for (int i = 0; i < left; ++i)
    indicator = toggled(indicator, Indicator::Left);
  for (int i = 0; i < right; ++i)
    indicator = toggled(indicator, Indicator::Right);
  for (int i = 0; i < hazard; ++i)
    indicator = toggled(indicator, Indicator::Hazard);
  if (GearControl* control = v.gearControl())
    for (int i = 0; i < gear; ++i)
      control->position = nextGear(control->position);
  if (DrivingCamera* cam = v.drivingCamera())
    for (int i = 0; i < camera; ++i)
      cam->mode =
          cam->mode == CameraMode::ThirdPerson ? CameraMode::FirstPerson : CameraMode::ThirdPerson;
}

bool hornHeld(const DrivingInputs& inputs) {
  return inputs.held(DrivingInput::Horn);
}

void followControls(const DrivingInputs& inputs, SceneVehicles& v) {
  for (DrivingControl* control : v.controls) {
    if (control->removed()) continue;
    const bool down = inputs.held(control->input);
    if (down == control->down) continue;
    control->down = down;
    // A hidden pedal is not worked: the bindings wait until it shows.
    if (const Button* button = control->object().get<Button>()) {
      if (!control->object().activeInHierarchy()) {
        // Here down differs from the stored state, so !down restores the old value. The change is
        // then seen again on the next call, and is forgotten if the input reverts while the pedal
        // is hidden.
        control->down = !down;
        continue;
      }
      if (down)
        button->press();
      else
        button->release();
    }
  }
}

} // namespace engine
