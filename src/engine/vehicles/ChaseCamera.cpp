#include "engine/vehicles/ChaseCamera.h"

#include "platform/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

const Vec3 kUp(0.0f, 1.0f, 0.0f);

// The vehicle's heading on the ground: its forward axis without pitch or roll.
Vec3 heading(Quat rotation) {
  Vec3 forward = rotation * Vec3(0.0f, 0.0f, 1.0f);
  forward.y = 0.0f;
  const float length = glm::length(forward);
  return length > 1e-4f ? forward / length : Vec3(0.0f, 0.0f, 1.0f);
}

// Clockwise seen from above is a negative turn about +y (the world is right-handed).
Vec3 turnClockwise(Vec3 v, float degrees) {
  return glm::angleAxis(glm::radians(-degrees), kUp) * v;
}

// A rotation that points the object's +z along direction, its +y as near up as it can.
Quat lookAlong(Vec3 direction) {
  const float length = glm::length(direction);
  if (length < 1e-5f) return identityRotation();
  const Vec3 z = direction / length;
  const Vec3 side = glm::cross(kUp, z);
  const Vec3 x = glm::length(side) > 1e-5f ? glm::normalize(side) : Vec3(1.0f, 0.0f, 0.0f);
  const Vec3 y = glm::cross(z, x);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Vec3 lookPoint(const DrivingCamera& settings, Vec3 position) {
  return position + kUp * (settings.height * 0.5f);
}

} // namespace

CameraPose ChaseCamera::chasePose(const DrivingCamera& settings, Vec3 position, Quat rotation) {
  const Vec3 behind = turnClockwise(-heading(rotation), settings.orbitX);
  const float reach = std::hypot(settings.distance, settings.height);
  const float chase = std::atan2(settings.height, settings.distance);
  const float elevation =
      std::clamp(chase + glm::radians(settings.orbitY), glm::radians(-80.0f), glm::radians(89.0f));
  CameraPose pose;
  pose.position =
      position + behind * (reach * std::cos(elevation)) + kUp * (reach * std::sin(elevation));
  pose.rotation = lookAlong(lookPoint(settings, position) - pose.position);
  return pose;
}

CameraPose ChaseCamera::cabPose(const DrivingCamera& settings, Vec3 position, Quat rotation,
                                Vec3 cab) {
  CameraPose pose;
  pose.position = position + rotation * cab;
  // Looking up by the vertical angle is a negative turn about the camera's own x.
  const Quat look = glm::angleAxis(glm::radians(-settings.orbitX), kUp) *
                    glm::angleAxis(glm::radians(-settings.orbitY), Vec3(1.0f, 0.0f, 0.0f));
  pose.rotation = glm::normalize(rotation * look);
  return pose;
}

void ChaseCamera::follow(SceneObject& camera, const DrivingCamera& settings,
                         const SceneObject& vehicle, Vec3 cab, float dt, const Sweep& sweep) {
  const Vec3 position = vehicle.position();
  const Quat rotation = vehicle.rotation();
  if (settings.mode == CameraMode::FirstPerson) {
    const CameraPose pose = cabPose(settings, position, rotation, cab);
    camera.setPosition(pose.position);
    camera.setRotation(pose.rotation);
    position_ = pose.position;
  } else {
    const CameraPose goal = chasePose(settings, position, rotation);
    // A new vehicle, a new camera, a change of mode or a jump (a teleport) is not eased into.
    const float jump = 3.0f * (settings.distance + settings.height) + 10.0f;
    const bool fresh = &vehicle != vehicle_ || &camera != camera_ ||
                       mode_ != CameraMode::ThirdPerson ||
                       distance(goal.position, position_) > jump;
    if (fresh)
      position_ = goal.position;
    else
      position_ += (goal.position - position_) * (1.0f - std::exp(-kFollowRate * dt));
    const Vec3 look = lookPoint(settings, position);
    const Vec3 out = position_ - look;
    const float wanted = glm::length(out);
    float clear = wanted;
    if (sweep && wanted > kNearest) {
      const float share = std::clamp(sweep(look, position_, kClearance), 0.0f, 1.0f);
      // The sweep stops a little inside the ball's radius: a step back from where it stopped.
      if (share < 1.0f) clear = std::max(kNearest, wanted * share - kClearance * 0.5f);
    }
    // In at once, never behind what is in the way; out again gently once it was pulled in
    // (and at the trailing pace when it was not).
    const bool pulledIn = reach_ < wanted_ - 1e-3f;
    wanted_ = wanted;
    if (fresh || clear <= reach_ || !pulledIn)
      reach_ = clear;
    else
      reach_ += (clear - reach_) * (1.0f - std::exp(-kEaseOutRate * dt));
    const Vec3 at = wanted > 1e-4f ? look + out * (reach_ / wanted) : position_;
    camera.setPosition(at);
    camera.setRotation(lookAlong(look - at));
  }
  vehicle_ = &vehicle;
  camera_ = &camera;
  mode_ = settings.mode;
}

} // namespace engine
