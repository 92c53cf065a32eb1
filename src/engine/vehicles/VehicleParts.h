#pragma once
// The parts of a vehicle the vehicle package works: indicator lamps, the horn, the engine sound,
// the driver's eye point, and what moves with the driving: the body (leaning in corners), the
// wheels (turning and steering) and the door leaves (opening with the door animator). Parts are
// named by paths of child names from the vehicle object
// ("Lamps/Front left"); a part that is not there is reported once and left out. Engine-only.

#include "platform/Component.h"
#include "platform/Math.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

class VehicleParts final : public Component {
public:
  // Objects shown and hidden as the indicator blinks.
  std::vector<std::string> leftLamps;
  std::vector<std::string> rightLamps;
  // Objects shown while the driver brakes.
  std::vector<std::string> brakeLamps;
  // Objects carrying a Sound: the horn plays while it is held, the engine while driven.
  std::string horn;
  std::string engineSound;
  // The first-person camera's place in the vehicle's frame; without it, the front of the body
  // at three quarters of its height.
  std::optional<Vec3> cab;
  // The drawn body: it leans out of corners (body roll) on its springs.
  std::string body;
  // One drawn wheel per wheel mount, in the mounts' order: each turns with its wheel, the
  // steered ones steer, and all ride on the suspension.
  std::vector<std::string> wheels;
  // Drawn wheels on no mount of their own (an articulated bus's trailer axle): they roll as
  // the last mount's wheel turns, on their own place.
  std::vector<std::string> rollingWheels;
  // The object with the door animator, and the door leaves that slide open while its
  // "DoorOpen" is on (each away from its door's middle, as its place there says).
  std::string doorAnimator;
  std::vector<std::string> doorLeaves;
};

} // namespace engine
