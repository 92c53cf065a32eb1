#pragma once
// The driving camera's pose, worked out every frame for the object that carries DrivingCamera.
// Third person: `distance` behind and `height` above the vehicle, turned about it by the orbit
// angles (horizontal degrees clockwise seen from above, 0 behind; vertical degrees of elevation
// above that chase line), easing towards that place so that it trails the vehicle smoothly and
// looking at a point half the height above the vehicle. First person: at the cab's eye point,
// looking ahead (turned by the orbit angles). A camera looks along its object's local +z.

#include "platform/Math.h"
#include "platform/VehicleKit.h"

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

  // Places the camera object for this frame; dt is the frame's game time.
  void follow(SceneObject& camera, const DrivingCamera& settings, const SceneObject& vehicle,
              Vec3 cab, float dt);
  // Where the third-person camera settles behind a vehicle at this pose.
  static CameraPose chasePose(const DrivingCamera& settings, Vec3 position, Quat rotation);
  static CameraPose cabPose(const DrivingCamera& settings, Vec3 position, Quat rotation, Vec3 cab);

private:
  const SceneObject* vehicle_ = nullptr;
  const SceneObject* camera_ = nullptr;
  CameraMode mode_ = CameraMode::ThirdPerson;
  Vec3 position_{0.0f};
};

} // namespace engine
