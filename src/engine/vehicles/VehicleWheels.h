#pragma once
// A vehicle's wheels and suspension. Wheel positions are the suspension mounts in the vehicle
// object's frame (its scale applies); each wheel hangs down from its mount by the rest length
// plus its radius. Without this component, or with no wheels listed, four wheels are fitted
// inside the body's box collider so that the box rides just above the ground. Engine-only.

#include "platform/Component.h"
#include "platform/Math.h"

#include <vector>

namespace engine {

struct WheelMount {
  Vec3 position{0.0f};
  // Turned by the steering (the front wheels, as a rule).
  bool steered = false;
  // Pulled by the engine.
  bool driven = true;
};

class VehicleWheels final : public Component {
public:
  float radius = 0.5f;
  // Suspension length at rest and how far it gives either way, in metres.
  float restLength = 0.35f;
  float travel = 0.25f;
  // Spring rate per wheel, per kilogram the vehicle weighs (1/s^2): 30 sinks a four-wheeler
  // 8 cm under its own weight. Damping as a share of critical damping.
  float stiffness = 30.0f;
  float damping = 0.4f;
  std::vector<WheelMount> wheels;
};

} // namespace engine
