#pragma once
// The driver's controls turned into what the wheels do, one physics step at a time: engine
// pull by gear up to the speed limits (through the drivetrain when the vehicle has one), brakes,
// handbrake, and steering. Left and right (keys, buttons) turn the wheels in over the vehicle's
// steerInTime towards a largest angle that falls with speed and back to centre over its
// steerOutTime when let go; the analogue amount (a stick, the on-screen wheel) sets the angle
// directly, eased only a little. No physics here.

#include "engine/vehicles/Drivetrain.h"
#include "engine/vehicles/VehicleSetup.h"

#include "platform/VehicleKit.h"

namespace engine {

// The held driving controls.
struct HeldControls {
  bool throttle = false;
  bool brake = false;
  bool left = false;
  bool right = false;
  bool handbrake = false;
  // Analogue steering, 1 full left to -1 full right, added to left and right.
  float steering = 0.0f;
};

struct DriveCommand {
  // Along the vehicle's forward axis, shared by the driven wheels; negative drives backwards.
  float engineForce = 0.0f;
  // Shared by all wheels.
  float brakeForce = 0.0f;
  // Shared by the wheels that are not steered.
  float handbrakeForce = 0.0f;
  // Angle of the steered wheels in radians, positive turning left.
  float steering = 0.0f;
};

class VehicleControl {
public:
  // Seconds from centre to full lock of the analogue steering.
  static constexpr float kSteeringTime = 0.5f;
  // Share of the brake force that holds a coasting vehicle back (engine braking, rolling).
  static constexpr float kCoastShare = 0.04f;

  // forwardSpeed is km/h along the vehicle's forward axis (negative when rolling backwards).
  DriveCommand drive(const HeldControls& held, Gear gear, float forwardSpeed,
                     const VehicleSetup& setup, float step);
  // No one at the wheel: engine off, parking brake on, steering back to centre.
  DriveCommand park(const VehicleSetup& setup, float step);
  float steering() const noexcept { return steering_; }
  const Drivetrain& drivetrain() const noexcept { return drivetrain_; }
  // Full lock of the analogue steering at this speed (km/h): eased at speed so that a bus does
  // not tip over.
  static float lockAt(float speed, const VehicleSetup& setup);
  // The largest angle left and right steer to at this speed (km/h): the one whose circle keeps
  // to the vehicle's steerLateral, never more than lockAt.
  static float digitalLockAt(float speed, const VehicleSetup& setup);
  // Radians a second left and right turn the wheels in at this speed (km/h).
  static float digitalRate(float speed, const VehicleSetup& setup);

private:
  void steerTowards(float target, float rate, float step);

  float steering_ = 0.0f;
  // Whether left or right steered last (the wheel then returns at their pace).
  bool digital_ = true;
  Drivetrain drivetrain_;
};

} // namespace engine
