#include "engine/vehicles/DriverControls.h"

#include "engine/vehicles/SceneVehicles.h"

namespace engine {

namespace {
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
  const int left = inputs.takePresses(DrivingInput::IndicatorLeft);
  const int right = inputs.takePresses(DrivingInput::IndicatorRight);
  const int hazard = inputs.takePresses(DrivingInput::Hazard);
  const int gear = inputs.takePresses(DrivingInput::Gear);
  const int camera = inputs.takePresses(DrivingInput::Camera);
  if (!driven) return;
  Indicator& indicator = driven->vehicle->indicator;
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

} // namespace engine
