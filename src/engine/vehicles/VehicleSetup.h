#pragma once
// Everything the vehicle package needs of one vehicle, read once from its scene data (the
// VehicleHandling, VehicleWheels and VehicleParts components, each with defaults) when physics
// first sees it: handling in SI units, wheel mounts in the body's frame, parts found.

#include "engine/ChildPath.h"
#include "engine/vehicles/Drivetrain.h"
#include "engine/vehicles/VehicleWheels.h"

#include "platform/Math.h"

#include <string_view>
#include <vector>

class Animator;
class SceneObject;
class Sound;

namespace engine {

class FailureReporter;

struct VehicleSetup {
  float topSpeed = 0.0f;     // km/h
  float reverseSpeed = 0.0f; // km/h
  float engineForce = 0.0f;  // N
  float brakeForce = 0.0f;   // N
  float grip = 0.0f;
  float steeringAngle = 0.0f; // radians
  float steerInTime = 0.0f;   // s
  float steerOutTime = 0.0f;  // s
  float steerLateral = 0.0f;  // m/s^2
  float rollInfluence = 0.0f;
  // The engine and gearbox, when the handling gives a torque curve and gears.
  bool hasDrivetrain = false;
  DrivetrainSetup drivetrain;
  float dragArea = 0.0f; // m^2
  float rollingResistance = 0.0f;

  float wheelRadius = 0.0f;
  float restLength = 0.0f;
  float travel = 0.0f;
  float stiffness = 0.0f;
  float damping = 0.0f; // share of critical
  std::vector<WheelMount> wheels;
  // Distance between the front-most and the rear-most wheels along the vehicle.
  float wheelbase = 1.0f;
  Vec3 cab{0.0f};

  std::vector<SceneObject*> leftLamps;
  std::vector<SceneObject*> rightLamps;
  std::vector<SceneObject*> brakeLamps;
  Sound* horn = nullptr;
  Sound* engineSound = nullptr;
  SceneObject* body = nullptr;
  // Drawn wheels by mount (nullptr where the scene data names none).
  std::vector<SceneObject*> wheelObjects;
  // Drawn wheels without a mount, and where each sits in the vehicle's frame.
  struct RollingWheel {
    SceneObject* object = nullptr;
    Vec3 at{0.0f};
  };
  std::vector<RollingWheel> rollingWheels;
  Animator* doorAnimator = nullptr;
  struct DoorLeaf {
    SceneObject* object = nullptr;
    Vec3 closed{0.0f};
  };
  std::vector<DoorLeaf> doorLeaves;
};

// Reads the vehicle's settings; parts that are not there are reported once to failures.
VehicleSetup readVehicleSetup(SceneObject& vehicle, FailureReporter& failures);

} // namespace engine
