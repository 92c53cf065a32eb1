#include "engine/vehicles/Autopilot.h"

#include "engine/vehicles/VehicleControl.h"
#include "engine/vehicles/VehicleRig.h"

#include "platform/Physics.h"
#include "platform/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr float kKmh = 3.6f;
// Braking it plans with, m/s^2: well within what every vehicle's brakes do.
constexpr float kPlannedBraking = 2.5f;
// How far ahead of its place on the route it looks for corners, metres.
constexpr float kCornerHorizon = 80.0f;
// How far along the route it looks for someone to follow, metres; how far off the line of its
// lane one still stands in its way (half its width and half a car's, and a little); and how
// closely one must face the route's way to be followed at its pace (cos 60 degrees).
constexpr float kFollowHorizon = 60.0f;
constexpr float kPathReach = 2.6f;
constexpr float kSameWay = 0.5f;
// Half a car's width, metres; and how many seconds ahead a car crossing its way is waited for.
constexpr float kHalfWidth = 1.0f;
constexpr float kCrossingTime = 4.0f;
// Metres more it keeps back from where a car will cross than from one it follows.
constexpr float kCrossingMargin = 2.0f;
constexpr float kOpenRoad = std::numeric_limits<float>::infinity();

glm::vec2 flat(Vec3 v) {
  return {v.x, v.z};
}

float flatLength(Vec3 v) {
  return glm::length(flat(v));
}

} // namespace

Autopilot::Autopilot(VehicleRig& rig, const RoadNetwork& roads, Vec3 target,
                     const RoadUsers* others)
    : rig_(rig), others_(others) {
  const SceneObject& vehicle = rig.object();
  if (const auto* box = vehicle.get<BoxCollider>())
    halfLength_ = 0.5f * box->size.z * vehicle.localScale().z;
  const Vec3 start = vehicle.position();
  points_.push_back(start);
  for (const Vec3& p : roads.route(start, target))
    points_.push_back(p);
  lengths_.push_back(0.0f);
  for (std::size_t i = 1; i < points_.size(); ++i)
    lengths_.push_back(lengths_.back() + flatLength(points_[i] - points_[i - 1]));
  // Among traffic, a leg along a road keeps to the lane a quarter of the road to the right of
  // its centre line, where the traffic going its way drives: it is moved over by as much.
  keepRight_.assign(points_.size(), 0.0f);
  if (others_)
    for (std::size_t i = 1; i < points_.size(); ++i) {
      const glm::vec2 leg = flat(points_[i] - points_[i - 1]);
      if (glm::length(leg) < 1.0f) continue;
      const glm::vec2 way = glm::normalize(leg);
      const Vec3 middle = glm::mix(points_[i - 1], points_[i], 0.5f);
      const auto on = roads.nearest(middle);
      if (on.edge < 0 || on.distance > on.halfWidth) continue;
      if (std::abs(glm::dot(way, flat(on.direction))) < 0.95f) continue; // across the road
      // How far right of the centre line the leg runs already.
      const float right = glm::dot(flat(middle - on.point), glm::vec2(-way.y, way.x));
      keepRight_[i] = 0.5f * on.halfWidth - right;
    }
}

float Autopilot::laneShare(float along) const {
  // Back onto the line in 20 m before the last 10, for a target on it; from the start it
  // steers straight for the lane (a drive may begin in it, on the move).
  return std::clamp((lengths_.back() - 10.0f - along) / 20.0f, 0.0f, 1.0f);
}

Vec3 Autopilot::aimAt(float along) const {
  const Vec3 on = pointAt(along);
  for (std::size_t i = 1; i < points_.size(); ++i)
    if (along <= lengths_[i] || i + 1 == points_.size()) {
      if (keepRight_[i] == 0.0f) return on;
      const glm::vec2 way = flat(points_[i] - points_[i - 1]);
      if (glm::length(way) < 1e-3f) return on;
      const glm::vec2 d = glm::normalize(way);
      return on + Vec3(-d.y, 0.0f, d.x) * (keepRight_[i] * laneShare(along));
    }
  return on;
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

float Autopilot::followingSpeed(float gap, float leaderSpeed) {
  if (!std::isfinite(gap)) return kOpenRoad;
  const float room = gap - kStandingGap;
  if (room <= 0.0f) return 0.0f;
  // room = v T + (v^2 - vl^2) / 2b, solved for v.
  const float b = kPlannedBraking;
  const float led = std::max(leaderSpeed, 0.0f) / b;
  return b * (-kTimeGap + std::sqrt(kTimeGap * kTimeGap + 2.0f * room / b + led * led));
}

Autopilot::Place Autopilot::placeOf(Vec3 point) const {
  Place best;
  const glm::vec2 p = flat(point);
  for (std::size_t i = 1; i < points_.size(); ++i) {
    if (lengths_[i] < progress_ || lengths_[i - 1] > progress_ + kFollowHorizon) continue;
    const glm::vec2 a = flat(points_[i - 1]), ab = flat(points_[i]) - a;
    const float span2 = glm::dot(ab, ab);
    if (span2 < 1e-6f) continue;
    const glm::vec2 way = ab / std::sqrt(span2);
    const float t = std::clamp(glm::dot(p - a, ab) / span2, 0.0f, 1.0f);
    const float at = lengths_[i - 1] + t * (lengths_[i] - lengths_[i - 1]);
    // Measured from the lane it keeps to.
    const glm::vec2 lane = a + ab * t + glm::vec2(-way.y, way.x) * (keepRight_[i] * laneShare(at));
    const float off = glm::length(lane - p);
    if (at > progress_ && off < best.off) best = {at, off, way};
  }
  return best;
}

void Autopilot::lookAhead(Vec3 position) {
  leaderGap_ = kOpenRoad;
  leaderSpeed_ = 0.0f;
  if (!others_) return;
  near_.clear();
  others_->near(position, kFollowHorizon + halfLength_ + 10.0f, near_);
  auto follow = [this](float along, float extent, float speed) {
    const float gap = along - progress_ - halfLength_ - extent;
    if (gap < leaderGap_) {
      leaderGap_ = gap;
      leaderSpeed_ = std::max(0.0f, speed);
    }
  };
  for (const RoadUser& other : near_) {
    const glm::vec2 heading = flat(other.heading);
    // In its lane ahead: followed at its pace along the route (none, crossing it).
    const Place in = placeOf(other.position);
    const float facing = in.along >= 0.0f ? glm::dot(heading, in.way) : 0.0f;
    // One facing it in the other lane, moving or standing (waiting to turn), is passed: near
    // the route's end, where the route leaves its lane for the line, it may lie within reach.
    const bool passing = facing < -kSameWay && in.off > kPathReach - 1.0f;
    if (in.along >= 0.0f && in.off < kPathReach && !passing) {
      const float across = std::abs(facing);
      follow(in.along, other.halfLength * across + kHalfWidth * (1.0f - across),
             facing > kSameWay ? other.speed * facing : 0.0f);
      continue;
    }
    // Crossing its way ahead within a few seconds (at a junction): it waits short of where
    // the other will pass.
    if (other.speed < 1.0f) continue;
    const float reach = std::min(other.speed * kCrossingTime, kFollowHorizon);
    for (float s = 0.0f; s <= reach; s += 1.0f) {
      const Place cross = placeOf(other.position + other.heading * s);
      if (cross.along < 0.0f || cross.off >= kPathReach) continue;
      if (std::abs(glm::dot(heading, cross.way)) > kSameWay) break; // going along it, not across
      follow(cross.along, kPathReach + kCrossingMargin, 0.0f);
      break;
    }
  }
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
    // Among traffic, slower still: a long vehicle swung wide leaves its lane for the other.
    const float tight = others_ ? half : 1.0f;
    const float corner = std::max(12.0f / kKmh, cruise * half * half * tight);
    wanted = std::min(wanted, inTime(corner, ahead));
  }
  return wanted;
}

void Autopilot::drive(DrivingInputs& inputs) {
  const SceneObject& vehicle = rig_.object();
  const Vec3 position = vehicle.position();
  const float speed = rig_.forwardSpeed();
  followProgress(position);
  lookAhead(position);

  // Pure pursuit: the steering angle whose arc passes through a point a little way ahead.
  const VehicleSetup& setup = rig_.setup();
  const float lookahead = std::clamp(1.2f * std::abs(speed) + setup.wheelbase, 6.0f, 30.0f);
  const Vec3 aim = glm::inverse(vehicle.rotation()) * (aimAt(progress_ + lookahead) - position);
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
  // Behind someone: no faster than leaves a safe gap; held on the brake while it waits.
  const float following = followingSpeed(leaderGap_, leaderSpeed_);
  target = std::min(target, following);
  waiting_ = following < 0.3f;
  set(DrivingInput::Throttle, !waiting_ && speed < target - 0.3f);
  set(DrivingInput::Brake, speed > target + 0.8f || (waiting_ && speed > 0.05f));
}

void Autopilot::release(DrivingInputs& inputs) {
  for (DrivingInput input :
       {DrivingInput::Throttle, DrivingInput::Brake, DrivingInput::Left, DrivingInput::Right})
    inputs.release(input);
}

} // namespace engine
