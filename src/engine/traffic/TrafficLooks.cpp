/*
 * Shows a vehicle's driving on its child objects: lamps are switched by activating them, wheels by
 * setting their local rotation. The parts are looked up once, on construction, and kept as plain
 * pointers, so the object must not outlive them. `show` carries blink time, last speed and roll
 * angle from call to call, so it belongs once after each step, when speed and indicator are up to
 * date.
 */
#include "engine/traffic/TrafficLooks.h"

#include "engine/ChildPath.h"
#include "engine/traffic/TrafficParts.h"
#include "engine/vehicles/VehicleFeedback.h"

#include "platform/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {
constexpr float kTurn = 6.2831853f;
// Slowing harder than this is braking (easing off at the road's speed is not); slower than
// this it stands, holding its brake.
constexpr float kBrakingDeceleration = 0.5f; // m/s²
constexpr float kStandingSpeed = 0.5f;       // m/s

// The caller owns `reported`, so a missing part stays reported when the looks are built again.
std::vector<SceneObject*> partsAt(SceneObject& vehicle, const std::vector<std::string>& paths,
                                  const char* what, std::set<std::string>& reported) {
  std::vector<SceneObject*> found;
  for (const std::string& path : paths) {
    if (SceneObject* part = childAtPath(vehicle, path)) {
      found.push_back(part);
      continue;
    }
    if (reported.insert(vehicle.path() + "|" + path).second)
      std::fprintf(stderr, "traffic: %s: no child \"%s\" for its %s\n", vehicle.path().c_str(),
                   path.c_str(), what);
  }
  return found;
}

void showAll(const std::vector<SceneObject*>& lamps, bool shown) {
  for (SceneObject* lamp : lamps)
    if (lamp->activeSelf() != shown) lamp->setActive(shown);
}
} // namespace

// The radius is held to at least 0.05 because `show` divides by it.
TrafficLooks::TrafficLooks(SceneObject& vehicle, const TrafficVehicle& parts,
                           std::set<std::string>& reported)
    : left_(partsAt(vehicle, parts.leftLamps, "left indicator lamps", reported)),
      right_(partsAt(vehicle, parts.rightLamps, "right indicator lamps", reported)),
      brake_(partsAt(vehicle, parts.brakeLamps, "brake lamps", reported)),
      wheelRadius_(std::max(parts.wheelRadius, 0.05f)) {
  for (SceneObject* wheel : partsAt(vehicle, parts.wheels, "wheels", reported))
    wheels_.push_back({wheel, wheel->localRotation()});
}

void TrafficLooks::show(const TrafficVehicle& vehicle, float dt) {
  if (vehicle.indicator != indicator_) {
    indicator_ = vehicle.indicator;
    blinking_ = 0.0f;
  } else {
    // Wrapped at one blink period; the lamps are lit during its first half.
    blinking_ = std::fmod(blinking_ + dt, static_cast<float>(1.0 / kBlinkHz));
  }
  const bool lit = indicator_ != Indicator::Off &&
                   std::fmod(static_cast<double>(blinking_) * kBlinkHz, 1.0) < 0.5;
  const bool hazard = indicator_ == Indicator::Hazard;
  showAll(left_, lit && (hazard || indicator_ == Indicator::Left));
  showAll(right_, lit && (hazard || indicator_ == Indicator::Right));

  // A step of no time would compare equal speeds and put out the lamps of a braking vehicle. At
  // 0.02 s, a drop of more than 0.01 m/s counts as braking.
  if (dt > 0.0f) {
    const bool braking = lastSpeed_ - vehicle.speed > kBrakingDeceleration * dt;
    showAll(brake_, braking || vehicle.speed < kStandingSpeed);
    lastSpeed_ = vehicle.speed;
  }

  if (wheels_.empty() || vehicle.speed <= 0.0f) return;
  // At 10 m/s, 0.02 s on a 0.33 m radius adds about 0.61 radians.
  rolled_ = std::fmod(rolled_ + vehicle.speed * dt / wheelRadius_, kTurn);
  // Rolling forward (+z): the top of the wheel goes forward, a turn about +x.
  const Quat roll = glm::angleAxis(rolled_, Vec3(1.0f, 0.0f, 0.0f));
  // Each pose is built from the rest rotation, not the previous pose, so rounding errors don't
  // pile up in it.
  for (const Wheel& w : wheels_)
    w.object->setLocalRotation(w.rest * roll);
}

} // namespace engine
