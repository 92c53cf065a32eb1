#include "engine/vehicles/Autopilot.h"

#include "engine/vehicles/VehicleControl.h"
#include "engine/vehicles/VehicleRig.h"

#include "platform/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kKmh = 3.6f;
// Braking it plans with, m/s^2: well within what every vehicle's brakes do.
constexpr float kPlannedBraking = 2.5f;
// How far ahead of its place on the route it looks for corners, metres.
constexpr float kCornerHorizon = 80.0f;

glm::vec2 flat(Vec3 v) {
  return {v.x, v.z};
}

float flatLength(Vec3 v) {
  return glm::length(flat(v));
}

} // namespace

Autopilot::Autopilot(VehicleRig& rig, const RoadNetwork& roads, Vec3 target) : rig_(rig) {
  const Vec3 start = rig.object().position();
  points_.push_back(start);
  for (const Vec3& p : roads.route(start, target))
    points_.push_back(p);
  lengths_.push_back(0.0f);
  for (std::size_t i = 1; i < points_.size(); ++i)
    lengths_.push_back(lengths_.back() + flatLength(points_[i] - points_[i - 1]));
}

Vec3 Autopilot::pointAt(float along) const {
  if (along >= lengths_.back()) return points_.back();
  for (std::size_t i = 1; i < points_.size(); ++i)
    if (along <= lengths_[i]) {
      const float span = lengths_[i] - lengths_[i - 1];
      const float t = span > 1e-4f ? (along - lengths_[i - 1]) / span : 1.0f;
      return glm::mix(points_[i - 1], points_[i], t);
    }
  return points_.back();
}

void Autopilot::followProgress(Vec3 position) {
  // The nearest place on the route a little behind to well ahead of the last: progress never
  // jumps to a later leg that happens to pass close by.
  float best = progress_;
  float bestDistance = flatLength(pointAt(progress_) - position);
  for (std::size_t i = 1; i < points_.size(); ++i) {
    if (lengths_[i] < progress_ - 2.0f || lengths_[i - 1] > progress_ + 40.0f) continue;
    const glm::vec2 a = flat(points_[i - 1]), b = flat(points_[i]);
    const glm::vec2 ab = b - a;
    const float span2 = glm::dot(ab, ab);
    const float t =
        span2 > 1e-8f ? std::clamp(glm::dot(flat(position) - a, ab) / span2, 0.0f, 1.0f) : 0.0f;
    const float d = glm::length(a + ab * t - flat(position));
    if (d < bestDistance) {
      bestDistance = d;
      best = lengths_[i - 1] + t * (lengths_[i] - lengths_[i - 1]);
    }
  }
  progress_ = std::max(progress_, best);
}

float Autopilot::speedWanted() const {
  const float cruise = std::min(kCruise, 0.8f * rig_.setup().topSpeed) / kKmh;
  const float arrival = std::min(kArrival / kKmh, cruise);
  // Slow enough to come down to the corner's speed (or the arrival speed) in time.
  auto inTime = [](float atCorner, float ahead) {
    return std::sqrt(atCorner * atCorner + 2.0f * kPlannedBraking * std::max(ahead, 0.0f));
  };
  float wanted = std::min(cruise, inTime(arrival, lengths_.back() - progress_));
  for (std::size_t i = 1; i + 1 < points_.size(); ++i) {
    const float ahead = lengths_[i] - progress_;
    // A corner counts until the whole vehicle is round it.
    if (ahead < -10.0f || ahead > kCornerHorizon) continue;
    const glm::vec2 in = flat(points_[i] - points_[i - 1]);
    const glm::vec2 out = flat(points_[i + 1] - points_[i]);
    if (glm::length(in) < 1e-3f || glm::length(out) < 1e-3f) continue;
    const float turn =
        std::acos(std::clamp(glm::dot(glm::normalize(in), glm::normalize(out)), -1.0f, 1.0f));
    const float half = std::cos(turn * 0.5f);
    const float corner = std::max(12.0f / kKmh, cruise * half * half);
    wanted = std::min(wanted, inTime(corner, ahead));
  }
  return wanted;
}

void Autopilot::drive(DrivingInputs& inputs) {
  const SceneObject& vehicle = rig_.object();
  const Vec3 position = vehicle.position();
  const float speed = rig_.forwardSpeed();
  followProgress(position);

  // Pure pursuit: the steering angle whose arc passes through a point a little way ahead.
  const VehicleSetup& setup = rig_.setup();
  const float lookahead = std::clamp(1.2f * std::abs(speed) + setup.wheelbase, 6.0f, 30.0f);
  const Vec3 aim = glm::inverse(vehicle.rotation()) * (pointAt(progress_ + lookahead) - position);
  const float reach = std::max(flatLength(aim), 1.0f);
  const float bearing = std::atan2(aim.x, aim.z); // positive: to the left
  const float lock = VehicleControl::digitalLockAt(speed * kKmh, setup);
  const float wanted =
      std::clamp(std::atan(2.0f * setup.wheelbase * std::sin(bearing) / reach), -lock, lock);
  wanted_ = wanted;
  const float tolerance = glm::radians(0.5f);
  const float steering = rig_.steering();
  auto set = [&inputs](DrivingInput input, bool on) {
    if (on)
      inputs.press(input);
    else
      inputs.release(input);
  };
  set(DrivingInput::Left, wanted > steering + tolerance);
  set(DrivingInput::Right, wanted < steering - tolerance);

  // Facing well away from the route: round slowly.
  float target = speedWanted();
  if (std::abs(bearing) > glm::radians(60.0f)) target = std::min(target, 10.0f / kKmh);
  set(DrivingInput::Throttle, speed < target - 0.3f);
  set(DrivingInput::Brake, speed > target + 0.8f);
}

void Autopilot::release(DrivingInputs& inputs) {
  for (DrivingInput input :
       {DrivingInput::Throttle, DrivingInput::Brake, DrivingInput::Left, DrivingInput::Right})
    inputs.release(input);
}

} // namespace engine
