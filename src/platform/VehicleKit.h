#pragma once
// The vehicle package as the game uses it: the driving camera, the gear control, a vehicle's
// speed reading, indicators and engine volumes, and the on-screen control layout.

#include "platform/Component.h"

namespace engine {
struct EngineAccess;
}

enum class CameraMode { ThirdPerson, FirstPerson };
enum class Gear { Drive, Neutral, Reverse };
enum class Indicator { Off, Left, Right, Hazard };
enum class ControlLayout { TouchButtons, SteeringWheel };

// The driving camera. Orbit angles in degrees: horizontal 0 behind the vehicle, positive
// turning clockwise seen from above; vertical, the elevation above the chase line.
class DrivingCamera : public Component {
public:
  CameraMode mode = CameraMode::ThirdPerson;
  float orbitX = 0.0f;
  float orbitY = 0.0f;
  // Third-person chase distance and height, set by the vehicle's handler.
  float distance = 8.0f;
  float height = 3.0f;
  void setOrbit(float horizontal, float vertical) noexcept {
    orbitX = horizontal;
    orbitY = vertical;
  }
};

// The dashboard's gear control (the `scroller`); it drives whichever vehicle is driven.
class GearControl : public Component {
public:
  Gear position = Gear::Drive;
};

// A drivable vehicle. The speed reading is written by the vehicle physics each step.
class Vehicle : public Component {
public:
  // Speed reading in km/h, never negative.
  float speed() const noexcept { return speed_; }
  Indicator indicator = Indicator::Off;
  float maxEngineVolume = 1.0f;
  float idleEngineVolume = 0.3f;

private:
  friend struct engine::EngineAccess; // the vehicle physics writes the reading
  float speed_ = 0.0f;
};

class VehicleKit {
public:
  virtual ~VehicleKit() = default;
  virtual ControlLayout controlLayout() const = 0;
  virtual void setControlLayout(ControlLayout layout) = 0;
};
