#pragma once
// How a traffic vehicle shows its driving: the indicator lamps on the side it indicates blink
// (from lit, as the player's do), the others stay dark; its brake lamps are lit while it slows
// by more than 0.5 m/s² or stands (traffic only stands behind something); its wheels roll with its
// speed about their axles (the vehicle's x). The parts are named in its TrafficVehicle by paths of
// child names; one that is not there is reported once and left out. Engine-only.

#include "platform/Math.h"
#include "platform/VehicleKit.h"

#include <set>
#include <string>
#include <vector>

class SceneObject;

namespace engine {

class TrafficVehicle;

class TrafficLooks {
public:
  TrafficLooks() = default;
  // The vehicle's parts; what is missing is told once to stderr, `reported` keeping the
  // vehicle's paths told already.
  TrafficLooks(SceneObject& vehicle, const TrafficVehicle& parts, std::set<std::string>& reported);

  // After a step of `dt` seconds at the vehicle's speed, with its indicator.
  void show(const TrafficVehicle& vehicle, float dt);

private:
  struct Wheel {
    SceneObject* object = nullptr;
    Quat rest{1.0f, 0.0f, 0.0f, 0.0f};
  };
  std::vector<SceneObject*> left_;
  std::vector<SceneObject*> right_;
  std::vector<SceneObject*> brake_;
  std::vector<Wheel> wheels_;
  float wheelRadius_ = 0.33f;
  float rolled_ = 0.0f;    // radians, kept within a turn
  float blinking_ = 0.0f;  // seconds since the indicator last changed
  float lastSpeed_ = 0.0f; // m/s, at the step before
  Indicator indicator_ = Indicator::Off;
};

} // namespace engine
