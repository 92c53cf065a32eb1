#pragma once
// One vehicle in the Bullet world: a raycast vehicle on its body's rigid body, with the wheels
// and suspension of its setup. It acts inside each Bullet step only while its body is in the
// world, awake and not kinematic, so a kinematic vehicle at a stop is moved by tweens alone
// while drag keeps braking a moving one.

#include "engine/vehicles/VehicleControl.h"
#include "engine/vehicles/VehicleSetup.h"

#include "platform/Math.h"

#include <memory>

class SceneObject;
class btDynamicsWorld;
class btRaycastVehicle;

namespace engine {

class PhysicsBody;
class WheelRaycaster;

class VehicleRig {
public:
  VehicleRig(PhysicsBody& body, btDynamicsWorld& world, VehicleSetup setup);
  VehicleRig(const VehicleRig&) = delete;
  VehicleRig& operator=(const VehicleRig&) = delete;
  // The world must still be there: the rig takes itself out of it.
  ~VehicleRig();

  // Sets the wheels for the coming step from the driver's controls.
  void drive(const HeldControls& held, Gear gear, float step);
  // Sets the wheels of a vehicle no one drives.
  void park(float step);

  SceneObject& object() const noexcept;
  PhysicsBody& body() const noexcept { return body_; }
  const VehicleSetup& setup() const noexcept { return setup_; }
  // Body frame axes in the world: the vehicle faces its local +z; +x is its left.
  Vec3 forward() const;
  // m/s along the forward axis (negative backwards), as of the last step.
  float forwardSpeed() const;
  // Current angle of the steered wheels, radians, positive to the left.
  float steering() const noexcept { return control_.steering(); }
  int wheelsOnGround() const;
  // A wheel's state after the last step (mounts' order): steering angle and how far it has
  // turned on its axle (radians), and its suspension's length (metres).
  struct WheelPose {
    float steering = 0.0f;
    float rotation = 0.0f;
    float suspension = 0.0f;
  };
  WheelPose wheel(int index) const;
  // Whether the engine pulled in the last command (the engine sound revs with it).
  bool pulling() const noexcept { return pulling_; }
  // Whether the driver braked in the last command (the brake lamps light); a parked vehicle's
  // holding brake does not count.
  bool braking() const noexcept { return braking_; }
  // The drivetrain's state: the gear (1 the lowest, -1 reverse, 0 neutral) and the revs.
  const Drivetrain& drivetrain() const noexcept { return control_.drivetrain(); }

private:
  class Action;
  void apply(const DriveCommand& command, float step);
  // Rolling and air resistance against the motion, for the coming step.
  void resist();

  PhysicsBody& body_;
  btDynamicsWorld& world_;
  VehicleSetup setup_;
  VehicleControl control_;
  std::unique_ptr<WheelRaycaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
  std::unique_ptr<Action> action_;
  int drivenWheels_ = 0;
  int freeWheels_ = 0;
  bool pulling_ = false;
  bool braking_ = false;
};

} // namespace engine
