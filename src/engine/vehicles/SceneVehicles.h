#pragma once
// What the vehicle package keeps of one scene: an entry for every object with a Vehicle
// component and a RigidBody (its setup, its rig once physics has seen it, what its feedback
// last did), the gear controls, the driving cameras and the dashboard's readouts, found as the
// scene grows.

#include "engine/vehicles/ChaseCamera.h"
#include "engine/vehicles/VehicleRig.h"
#include "engine/vehicles/VehicleSetup.h"

#include <cstddef>
#include <memory>
#include <vector>

class DrivingCamera;
namespace engine {
class DrivingControl;
class IndicatorTelltale;
class GearLetter;
class SpeedNeedle;
} // namespace engine
class GearControl;
class SceneObject;
class Vehicle;

namespace engine {

class Scene;

struct VehicleEntry {
  SceneObject* object = nullptr;
  Vehicle* vehicle = nullptr;
  VehicleSetup setup;
  std::unique_ptr<VehicleRig> rig;
  bool hornOn = false;
  bool engineOn = false;
  bool lampsLit = false;
  // The drawn body's lean (degrees, positive to the right) and the doors' opening (0 to 1).
  float roll = 0.0f;
  float doorOpen = 0.0f;
  Vec3 lastForward{0.0f, 0.0f, 1.0f};
};

struct SceneVehicles {
  Scene* scene = nullptr;
  std::size_t scanned = 0;
  std::vector<std::unique_ptr<VehicleEntry>> entries;
  std::vector<GearControl*> gears;
  std::vector<DrivingCamera*> cameras;
  std::vector<DrivingControl*> controls;
  std::vector<IndicatorTelltale*> telltales;
  std::vector<SpeedNeedle*> needles;
  std::vector<GearLetter*> gearLetters;
  ChaseCamera chase;

  // Takes in the objects added to the scene since the last scan.
  void scan();
  // The entry of the driven vehicle (drivenVehicle's rule), or nullptr.
  VehicleEntry* driven();
  // The first gear control still in the scene, or nullptr.
  GearControl* gearControl();
  // The first driving camera active in hierarchy, or nullptr.
  DrivingCamera* drivingCamera();
};

} // namespace engine
