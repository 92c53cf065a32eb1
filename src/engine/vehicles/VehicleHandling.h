#pragma once
// How a vehicle drives: its speed limits, engine, brakes, grip and steering. Scene data gives it
// beside the Vehicle component; a vehicle without one drives with these defaults. Engine-only:
// game code never sees it.

#include "platform/Component.h"

namespace engine {

class VehicleHandling final : public Component {
public:
  // Speed the engine pulls up to, forwards and in reverse, in km/h.
  float topSpeed = 90.0f;
  float reverseSpeed = 20.0f;
  // Pull of the driven wheels together, and the hold of all brakes together, in newtons.
  float engineForce = 20000.0f;
  float brakeForce = 40000.0f;
  // Tyre friction: the share of a wheel's load it can push sideways or along before it slides.
  float grip = 1.3f;
  // Full lock of the steered wheels, in degrees.
  float steeringAngle = 35.0f;
  // How much of the wheels' sideways push tips the body over: 1 as a real body, less is steadier.
  float rollInfluence = 0.2f;
};

} // namespace engine
