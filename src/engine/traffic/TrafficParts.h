#pragma once
// What scene data says about traffic. A TrafficVehicle is an ordinary scene object (its shapes
// draw it, a kinematic RigidBody and a BoxCollider make the bus meet it) that the traffic
// system drives along the lanes of the road graph. A TrafficStop is a stop line at its object's
// position: traffic whose lane passes within 3 m of it stops there while the lamp object named
// by `go` is dark (a traffic light's go lamp) or, with `whileOccupied`, while anything moving is
// on the crossing within `radius` (with `playerOnly`, the player's vehicle; with `forWalkers`,
// a Pedestrian crossing, PedestrianParts.h). The scene's Traffic
// says how much of its traffic runs and seeds the drivers' choices. Engine-only.

#include "platform/Component.h"
#include "platform/VehicleKit.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TrafficDensity { Off, Light, Normal };

// "off", "light" or "normal"; nothing for any other name.
inline std::optional<TrafficDensity> trafficDensityNamed(std::string_view name) {
  if (name == "off") return TrafficDensity::Off;
  if (name == "light") return TrafficDensity::Light;
  if (name == "normal") return TrafficDensity::Normal;
  return std::nullopt;
}

class TrafficVehicle final : public Component {
public:
  float roadSpeed = 13.9f; // m/s: 50 km/h
  float length = 4.5f;
  // Its drawn parts, by paths of child names (TrafficLooks.h): the indicator lamps on each
  // side, shown as they blink, the brake lamps, shown while it brakes or stands, and the
  // wheels, rolling on radius wheelRadius.
  std::vector<std::string> leftLamps;
  std::vector<std::string> rightLamps;
  std::vector<std::string> brakeLamps;
  std::vector<std::string> wheels;
  float wheelRadius = 0.33f;
  // Read back by tests and scripts, written by the traffic system.
  float speed = 0.0f;
  Indicator indicator = Indicator::Off;
  int hornsSounded = 0;
  // Seconds it has stood behind the player's vehicle, this time.
  float blockedSeconds = 0.0f;
};

class TrafficStop final : public Component {
public:
  std::string go;
  bool whileOccupied = false;
  float radius = 4.0f;
  // With whileOccupied: only the player's vehicle within the radius stops the traffic (a
  // lesson's junction kept clear while the player is at its light).
  bool playerOnly = false;
  // Holds the traffic while a walker is on, or stepping onto, a crossing that passes within
  // the radius (a zebra's stop line); nothing else on the road counts.
  bool forWalkers = false;
};

class Traffic final : public Component {
public:
  TrafficDensity density = TrafficDensity::Normal;
  int seed = 1;
};

} // namespace engine
