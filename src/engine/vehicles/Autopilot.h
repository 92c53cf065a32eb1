#pragma once
// Drives a vehicle to a point with the ordinary driving controls (throttle, brake, left, right
// and nothing else), along a route the roads give: it steers for a point a little way ahead
// on the route (pure pursuit) and keeps to a speed that lets it slow down for the corners and
// for the end. Given the other road users, it keeps a safe time gap to the nearest one ahead on
// its route going its way (or standing in it), slowing to its pace, stopping behind one that
// stands, going again when it moves off; and it keeps to the right-hand half of the road, as
// the traffic does, coming back to the route's line for its end. Call drive before
// every frame; the caller decides when it has arrived.

#include "engine/DrivingInputs.h"
#include "engine/vehicles/RoadNetwork.h"
#include "engine/vehicles/RoadUsers.h"

#include "platform/Math.h"

#include <limits>
#include <vector>

namespace engine {

class VehicleRig;

class Autopilot {
public:
  // km/h: the most it cruises at, and the speed it means to pass the end of the route at.
  static constexpr float kCruise = 50.0f;
  static constexpr float kArrival = 15.0f;

  // Following: seconds behind the leader at speed, and metres left to one standing.
  static constexpr float kTimeGap = 1.2f;
  static constexpr float kStandingGap = 4.0f;

  // `others`, when given, must outlive the autopilot.
  Autopilot(VehicleRig& rig, const RoadNetwork& roads, Vec3 target,
            const RoadUsers* others = nullptr);

  // The most speed (m/s) that still leaves a safe gap to a leader `gap` metres ahead (bumper
  // to bumper) going at `leaderSpeed`: it can brake down to the leader's speed, at the braking
  // it plans with, a time gap and the standing gap short of it.
  static float followingSpeed(float gap, float leaderSpeed);

  // Presses and releases throttle, brake, left and right for the coming frame.
  void drive(DrivingInputs& inputs);
  // The steering angle (radians, positive to the left) the last drive steered towards: a
  // driver whose hands lag the picture lets go before the wheel gets there.
  float steeringWanted() const noexcept { return wanted_; }
  // The gap (metres, bumper to bumper) to the road user the last drive followed, and its speed;
  // the gap is infinite when nobody was ahead.
  float leaderGap() const noexcept { return leaderGap_; }
  float leaderSpeed() const noexcept { return leaderSpeed_; }
  // Whether the last drive held it standing for someone ahead (a queue, a car crossing).
  bool waiting() const noexcept { return waiting_; }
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
  // The point it steers for: on the route, or in the right-hand lane beside it.
  Vec3 aimAt(float along) const;
  // How much of the lane's offset holds at this point of the route (0 to 1).
  float laneShare(float along) const;
  // Where a point lies against the route ahead: how far along it (-1: not ahead), how far
  // from the line of its lane, and the route's way there.
  struct Place {
    float along = -1.0f;
    float off = std::numeric_limits<float>::infinity();
    glm::vec2 way{0.0f, 1.0f};
  };
  Place placeOf(Vec3 point) const;
  // m/s it wants to be going at this point of the route.
  float speedWanted() const;
  void followProgress(Vec3 position);
  // Finds the nearest road user ahead on the route (leaderGap_, leaderSpeed_).
  void lookAhead(Vec3 position);

  VehicleRig& rig_;
  const RoadUsers* others_ = nullptr;
  float halfLength_ = 3.0f;
  std::vector<RoadUser> near_;
  float leaderGap_ = std::numeric_limits<float>::infinity();
  float leaderSpeed_ = 0.0f;
  bool waiting_ = false;
  std::vector<Vec3> points_;
  // Route length up to each point.
  std::vector<float> lengths_;
  // How far right of each leg (ending at that point) its lane is; 0 off the roads.
  std::vector<float> keepRight_;
  float progress_ = 0.0f;
  float wanted_ = 0.0f;
};

} // namespace engine
