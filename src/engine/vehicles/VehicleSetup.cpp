/*
 * Gathers a vehicle's handling, wheels and parts into one VehicleSetup, using defaults for
 * components that are absent and holding numbers within ranges. The order matters: the suspension
 * is read before default wheels are hung from it, the mounts then give the wheelbase, and the
 * drivetrain copies the wheel radius once it is final. Named parts become pointers; a missing one
 * is reported and left null or out, and the rest is still set up.
 */
#include "engine/vehicles/VehicleSetup.h"

#include "engine/FailureReporter.h"
#include "engine/physics/ObjectPose.h"
#include "engine/vehicles/VehicleHandling.h"
#include "engine/vehicles/VehicleParts.h"

#include "platform/Animator.h"
#include "platform/Physics.h"
#include "platform/SceneObject.h"
#include "platform/Sound.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {

constexpr float kGravity = 9.81f;
// A body fitted with default wheels rides this far above the ground.
constexpr float kDefaultClearance = 0.02f;

// The default box stands on y = 0: its centre at 0.75 less half its height of 1.5.
struct BodyBox {
  Vec3 center{0.0f, 0.75f, 0.0f};
  Vec3 size{2.0f, 1.5f, 4.0f};
};

// The vehicle's own solid box collider in its frame, scaled; a small car's box without one.
BodyBox bodyBox(const SceneObject& vehicle) {
  BodyBox box;
  const Vec3 scale = glm::abs(worldScale(vehicle));
  for (const auto& c : vehicle.components())
    if (const auto* collider = dynamic_cast<const BoxCollider*>(c.get()))
      if (!collider->trigger) {
        // The first solid box in component order decides; later ones are ignored. Taking abs keeps
        // the size positive even if the collider's own size is negative.
        box.center = scale * collider->center;
        box.size = glm::abs(scale * collider->size);
        break;
      }
  return box;
}

// Four wheels inside the box, front pair steered, rear pair driven, hung so that the box rests
// kDefaultClearance above flat ground under the vehicle's own weight.
std::vector<WheelMount> defaultWheels(const BodyBox& box, VehicleSetup& setup) {
  const float bottom = box.center.y - box.size.y * 0.5f;
  setup.wheelRadius = std::clamp(0.15f * box.size.y, 0.25f, 0.55f);
  const float sag = kGravity / (4.0f * setup.stiffness);
  // At rest the spring is shorter than restLength by the sag, gravity shared by four wheels. With
  // the bottom at 0, restLength 0.3, stiffness 20 and radius 0.25, the sag is 0.123 and y is
  // 0.407, which puts the tyre's lowest point 0.02 below the box.
  const float y = bottom + setup.restLength - sag + setup.wheelRadius - kDefaultClearance;
  const float x = box.size.x * 0.35f;
  // At least 1.6 radii from the box's end, so the tyre stays within it on a short body. A box 4
  // long with radius 0.25 takes 0.6, giving axles at 1.4 and -1.4 from the centre.
  const float inset = std::max(1.6f * setup.wheelRadius, 0.15f * box.size.z);
  const float front = box.center.z + box.size.z * 0.5f - inset;
  const float rear = box.center.z - box.size.z * 0.5f + inset;
  // Left front, right front, left rear, right rear, as +x is the left. Drawn wheels are matched to
  // mounts by index, so changing this order would swap them.
  return {{{box.center.x + x, y, front}, true, false},
          {{box.center.x - x, y, front}, true, false},
          {{box.center.x + x, y, rear}, false, true},
          {{box.center.x - x, y, rear}, false, true}};
}

SceneObject* findPart(SceneObject& vehicle, const std::string& path, const char* what,
                      FailureReporter& failures) {
  // An empty path means the part was not asked for, so nothing is reported.
  if (path.empty()) return nullptr;
  SceneObject* part = childAtPath(vehicle, path);
  if (!part)
    failures.reportOnce("vehicle part|" + vehicle.path() + "|" + path,
                        vehicle.path() + ": no child \"" + path + "\" for its " + what);
  return part;
}

std::vector<SceneObject*> findAll(SceneObject& vehicle, const std::vector<std::string>& paths,
                                  const char* what, FailureReporter& failures) {
  // Missing parts are dropped, so the result can be shorter than the paths and its indices need
  // not match theirs.
  std::vector<SceneObject*> found;
  for (const std::string& path : paths)
    if (SceneObject* part = findPart(vehicle, path, what, failures)) found.push_back(part);
  return found;
}

Sound* findSound(SceneObject& vehicle, const std::string& path, const char* what,
                 FailureReporter& failures) {
  SceneObject* part = findPart(vehicle, path, what, failures);
  if (!part) return nullptr;
  Sound* sound = part->get<Sound>();
  if (!sound)
    failures.reportOnce("vehicle part|" + vehicle.path() + "|" + path,
                        vehicle.path() + ": \"" + path + "\", its " + what + ", has no Sound");
  return sound;
}

} // namespace

VehicleSetup readVehicleSetup(SceneObject& vehicle, FailureReporter& failures) {
  VehicleSetup setup;
  // Stands in when the component is absent. The reference below may bind to it, so it has to live
  // as long as that reference does.
  const VehicleHandling defaults;
  const VehicleHandling& handling =
      vehicle.get<VehicleHandling>() ? *vehicle.get<VehicleHandling>() : defaults;
  setup.topSpeed = std::max(handling.topSpeed, 1.0f);
  setup.reverseSpeed = std::max(handling.reverseSpeed, 1.0f);
  setup.engineForce = std::max(handling.engineForce, 0.0f);
  setup.brakeForce = std::max(handling.brakeForce, 0.0f);
  setup.grip = std::max(handling.grip, 0.0f);
  setup.steeringAngle = glm::radians(std::clamp(handling.steeringAngle, 0.0f, 60.0f));
  // The steering rates divide by these times, so neither may reach zero.
  setup.steerInTime = std::clamp(handling.steerInTime, 0.05f, 5.0f);
  setup.steerOutTime = std::clamp(handling.steerOutTime, 0.05f, 5.0f);
  setup.steerLateral = std::clamp(handling.steerLateral, 0.5f, 20.0f);
  setup.rollInfluence = std::clamp(handling.rollInfluence, 0.0f, 1.0f);

  const VehicleWheels noWheels;
  const VehicleWheels& wheels =
      vehicle.get<VehicleWheels>() ? *vehicle.get<VehicleWheels>() : noWheels;
  setup.wheelRadius = std::max(wheels.radius, 0.05f);
  setup.restLength = std::max(wheels.restLength, 0.01f);
  setup.travel = std::max(wheels.travel, 0.0f);
  // Kept above zero because the sag of the default wheels divides by it.
  setup.stiffness = std::max(wheels.stiffness, 0.1f);
  setup.damping = std::max(wheels.damping, 0.0f);
  const BodyBox box = bodyBox(vehicle);
  if (wheels.wheels.empty()) {
    // This also replaces the wheel radius with one that fits the box.
    setup.wheels = defaultWheels(box, setup);
  } else {
    const Vec3 scale = worldScale(vehicle);
    for (WheelMount mount : wheels.wheels) {
      // The mount is a copy, so scaling it leaves the component's own position unchanged.
      mount.position *= scale;
      setup.wheels.push_back(mount);
    }
  }
  // There is at least one mount by now, given or default, so front() is valid.
  float front = setup.wheels.front().position.z, rear = front;
  for (const WheelMount& w : setup.wheels) {
    front = std::max(front, w.position.z);
    rear = std::min(rear, w.position.z);
  }
  // Mounts on a single axle would give 0, and with it no steering angle from left and right; the
  // floor of 1 m prevents that.
  setup.wheelbase = std::max(front - rear, 1.0f);

  setup.dragArea = std::max(handling.dragArea, 0.0f);
  setup.rollingResistance = std::max(handling.rollingResistance, 0.0f);
  // Both a torque curve and gears are needed; otherwise hasDrivetrain is not set here and the
  // engine pulls with the constant engineForce.
  if (!handling.torqueCurve.empty() && !handling.gearRatios.empty()) {
    DrivetrainSetup& d = setup.drivetrain;
    setup.hasDrivetrain = true;
    d.torque = handling.torqueCurve;
    std::sort(d.torque.begin(), d.torque.end());
    d.gears = handling.gearRatios;
    d.reverseRatio = std::max(handling.reverseRatio, 0.1f);
    d.finalDrive = std::max(handling.finalDrive, 0.1f);
    d.idleRpm = std::max(handling.idleRpm, 100.0f);
    d.shiftUpRpm = std::max(handling.shiftUpRpm, d.idleRpm + 100.0f);
    // Down well below the revs an upshift lands on, so the box never hunts between two gears.
    float landing = d.shiftUpRpm;
    // Finds the lowest revs an upshift lands on. Shifting up at 1900 through ratios 6, 3.5 and 2
    // lands on 1108, then 1086, so shiftDownRpm is held to 0.85 * 1086 = 923 even if 1000 is asked
    // for.
    for (std::size_t i = 1; i < d.gears.size(); ++i)
      if (d.gears[i - 1] > 0.0f)
        landing = std::min(landing, d.shiftUpRpm * d.gears[i] / d.gears[i - 1]);
    d.shiftDownRpm = std::clamp(handling.shiftDownRpm, d.idleRpm, 0.85f * landing);
    d.shiftTime = std::clamp(handling.shiftTime, 0.0f, 3.0f);
    d.stallRpm = std::max(d.idleRpm * 2.0f, 0.6f * d.shiftUpRpm);
    d.wheelRadius = setup.wheelRadius;
  }

  const VehicleParts noParts;
  const VehicleParts& parts = vehicle.get<VehicleParts>() ? *vehicle.get<VehicleParts>() : noParts;
  // Without a given eye point, a quarter of the height above the centre is three quarters up, and
  // 0.4 of the length forward is a tenth short of the front.
  setup.cab = parts.cab ? *parts.cab * worldScale(vehicle)
                        : Vec3(box.center.x, box.center.y + box.size.y * 0.25f,
                               box.center.z + box.size.z * 0.4f);
  setup.leftLamps = findAll(vehicle, parts.leftLamps, "left indicator lamps", failures);
  setup.rightLamps = findAll(vehicle, parts.rightLamps, "right indicator lamps", failures);
  setup.brakeLamps = findAll(vehicle, parts.brakeLamps, "brake lamps", failures);
  setup.horn = findSound(vehicle, parts.horn, "horn", failures);
  setup.engineSound = findSound(vehicle, parts.engineSound, "engine sound", failures);
  setup.body = findPart(vehicle, parts.body, "body", failures);
  // Missing wheels are pushed as null, unlike in findAll, to keep the indices in line with the
  // mounts; paths beyond the last mount are ignored.
  for (std::size_t i = 0; i < parts.wheels.size() && i < setup.wheels.size(); ++i)
    setup.wheelObjects.push_back(findPart(vehicle, parts.wheels[i], "wheel", failures));
  for (SceneObject* wheel : findAll(vehicle, parts.rollingWheels, "rolling wheels", failures))
    setup.rollingWheels.push_back({wheel, wheel->localPosition()});
  if (SceneObject* door = findPart(vehicle, parts.doorAnimator, "door animator", failures)) {
    setup.doorAnimator = door->get<Animator>();
    if (!setup.doorAnimator)
      failures.reportOnce("vehicle part|" + vehicle.path() + "|" + parts.doorAnimator,
                          vehicle.path() + ": \"" + parts.doorAnimator +
                              "\", its door animator, has no Animator");
  }
  // The leaf's place at this moment is taken as closed, and moveParts slides it from there, so the
  // setup has to be read while the doors are shut.
  for (SceneObject* leaf : findAll(vehicle, parts.doorLeaves, "door leaves", failures))
    setup.doorLeaves.push_back({leaf, leaf->localPosition()});
  return setup;
}

} // namespace engine
