#pragma once
// How a vehicle drives: its speed limits, engine, brakes, grip and steering. Scene data gives it
// beside the Vehicle component; a vehicle without one drives with these defaults. Engine-only:
// game code never sees it.

#include "platform/Component.h"

#include <utility>
#include <vector>

namespace engine {

class VehicleHandling final : public Component {
public:
  // Speed the engine pulls up to, forwards and in reverse, in km/h.
  float topSpeed = 90.0f;
  float reverseSpeed = 20.0f;
  // Pull of the driven wheels together, and the hold of all brakes together, in newtons.
  float engineForce = 20000.0f;
  float brakeForce = 40000.0f;
  // Tyre friction: the share of a wheel's load it can push sideways or along before it slides.
  float grip = 1.3f;
  // Full lock of the steered wheels, in degrees.
  float steeringAngle = 35.0f;
  // Keys and buttons steer in over steerInTime seconds (centre to the largest angle at the
  // speed) and back to centre over steerOutTime; the largest angle falls with speed so that a
  // held turn stays within steerLateral m/s^2 sideways, down to full lock at walking pace.
  float steerInTime = 0.8f;
  float steerOutTime = 0.4f;
  float steerLateral = 3.5f;
  // How much of the wheels' sideways push tips the body over: 1 as a real body, less is steadier.
  float rollInfluence = 0.2f;

  // The engine and gearbox (Drivetrain.h). Torque in N m by revs, rising; with none, the engine
  // pulls a constant engineForce up to the speed limits.
  std::vector<std::pair<float, float>> torqueCurve;
  // Forward gear ratios, lowest first; reverse; the axle's final drive.
  std::vector<float> gearRatios;
  float reverseRatio = 4.0f;
  float finalDrive = 5.0f;
  float idleRpm = 600.0f;
  float shiftUpRpm = 1900.0f;
  float shiftDownRpm = 1000.0f;
  // Seconds without pull while the gearbox changes up.
  float shiftTime = 0.6f;
  // Air resistance: drag coefficient times frontal area (m^2); rolling resistance: the share of
  // the weight that holds the tyres back.
  float dragArea = 0.0f;
  float rollingResistance = 0.0f;
};

} // namespace engine
