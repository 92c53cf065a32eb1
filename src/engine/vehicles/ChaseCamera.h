#pragma once
// The driving camera's pose, worked out every frame for the object that carries DrivingCamera.
// Third person: `distance` behind and `height` above the vehicle, turned about it by the orbit
// angles (horizontal degrees clockwise seen from above, 0 behind; vertical degrees of elevation
// above that chase line), easing towards that place so that it trails the vehicle smoothly and
// looking at a point half the height above the vehicle. A wall, a pole or a hillside between
// that point and the camera's place pulls the camera in front of it at once (a ball swept
// from the look point out to the camera keeps it off the surface), and it eases back out as
// the way clears. First person: at the cab's eye point,
// looking ahead (turned by the orbit angles). A camera looks along its object's local +z.

#include "platform/Math.h"
#include "platform/VehicleKit.h"

#include <functional>

class SceneObject;

namespace engine {

struct CameraPose {
  Vec3 position{0.0f};
  Quat rotation = identityRotation();
};

class ChaseCamera {
public:
  // How fast the third-person camera closes on its place: the gap shrinks by e^-rate a second.
  static constexpr float kFollowRate = 8.0f;
  // The swept ball's radius (metres): a little more than the camera's near plane reaches.
  static constexpr float kClearance = 0.4f;
  // How fast the camera backs out again once the way is clear (as kFollowRate).
  static constexpr float kEaseOutRate = 2.0f;
  // Never nearer the look point than this, whatever is in the way.
  static constexpr float kNearest = 1.0f;

  // How far (0 to 1) a ball of the radius goes along the segment before something stops it.
  using Sweep = std::function<float(Vec3 from, Vec3 to, float radius)>;

  // Places the camera object for this frame; dt is the frame's game time. Without a sweep
  // nothing is ever in the way.
  void follow(SceneObject& camera, const DrivingCamera& settings, const SceneObject& vehicle,
              Vec3 cab, float dt, const Sweep& sweep = {});
  // Where the third-person camera settles behind a vehicle at this pose.
  static CameraPose chasePose(const DrivingCamera& settings, Vec3 position, Quat rotation);
  static CameraPose cabPose(const DrivingCamera& settings, Vec3 position, Quat rotation, Vec3 cab);

private:
  const SceneObject* vehicle_ = nullptr;
  const SceneObject* camera_ = nullptr;
  CameraMode mode_ = CameraMode::ThirdPerson;
  // Where the camera trails to with nothing in the way, and how far out from the look point
  // it is now (metres; below the trailing place's distance while pulled in).
  Vec3 position_{0.0f};
  float reach_ = 0.0f;
  float wanted_ = 0.0f;
};

} // namespace engine
