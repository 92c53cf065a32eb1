#pragma once
// Drives a vehicle to a point with the ordinary driving controls (throttle, brake, left, right
// and nothing else), along a route the roads give: it steers for a point a little way ahead
// on the route (pure pursuit) and keeps to a speed that lets it slow down for the corners and
// for the end. Call drive before every frame; the caller decides when it has arrived.

#include "engine/DrivingInputs.h"
#include "engine/vehicles/RoadNetwork.h"

#include "platform/Math.h"

#include <vector>

namespace engine {

class VehicleRig;

class Autopilot {
public:
  // km/h: the most it cruises at, and the speed it means to pass the end of the route at.
  static constexpr float kCruise = 50.0f;
  static constexpr float kArrival = 15.0f;

  Autopilot(VehicleRig& rig, const RoadNetwork& roads, Vec3 target);

  // Presses and releases throttle, brake, left and right for the coming frame.
  void drive(DrivingInputs& inputs);
  // The steering angle (radians, positive to the left) the last drive steered towards: a
  // driver whose hands lag the picture lets go before the wheel gets there.
  float steeringWanted() const noexcept { return wanted_; }
  // Lets go of the four controls it uses.
  static void release(DrivingInputs& inputs);

  // The route from where the vehicle started, its start included.
  const std::vector<Vec3>& route() const noexcept { return points_; }
  float routeLength() const noexcept { return lengths_.back(); }
  // Seconds a drive of this length may take before it is given up: generous, since the level
  // may hold the vehicle back with drag.
  static double timeLimit(float routeLength) { return 20.0 + routeLength / 4.0; }

private:
  Vec3 pointAt(float along) const;
  // m/s it wants to be going at this point of the route.
  float speedWanted() const;
  void followProgress(Vec3 position);

  VehicleRig& rig_;
  std::vector<Vec3> points_;
  // Route length up to each point.
  std::vector<float> lengths_;
  float progress_ = 0.0f;
  float wanted_ = 0.0f;
};

} // namespace engine
