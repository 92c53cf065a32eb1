#pragma once
// The other vehicles on the road, as the autopilot sees them: where each is, which way it
// faces and how fast it goes. The vehicles layer only asks; whatever drives the others (the
// traffic, above this layer) answers. The player's own vehicle is never among them.

#include "platform/Math.h"

#include <vector>

namespace engine {

struct RoadUser {
  Vec3 position{0.0f};
  Vec3 heading{0.0f, 0.0f, 1.0f}; // unit, on the ground plane
  float speed = 0.0f;             // m/s along the heading
  float halfLength = 2.25f;       // metres, nose to centre
};

class RoadUsers {
public:
  virtual ~RoadUsers() = default;
  // Appends those within `radius` metres of the point on the ground plane.
  virtual void near(Vec3 point, float radius, std::vector<RoadUser>& out) const = 0;

protected:
  RoadUsers() = default;
  RoadUsers(const RoadUsers&) = default;
  RoadUsers& operator=(const RoadUsers&) = default;
};

} // namespace engine
