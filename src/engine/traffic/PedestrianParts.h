#pragma once
// What scene data says about a walker in the streets. A Pedestrian is a figure (its Animator's
// "walk" and "idle" clips move it) that the traffic system walks round `path`, world points on
// the pavements, from the last back to the first. Each leg named in `crossings` (leg i runs from
// point i to point i + 1) crosses a road: the walker waits at its kerb (point i) and steps out
// at a green light (a TrafficStop with a go lamp within a few metres of the crossing's middle,
// which is red for the traffic) or, at a zebra, once the traffic coming can stop for it.
// Engine-only.

#include "platform/Component.h"
#include "platform/Math.h"

#include <vector>

namespace engine {

class Pedestrian final : public Component {
public:
  float walkSpeed = 1.3f; // m/s
  std::vector<Vec3> path;
  std::vector<int> crossings;
  // Read back by tests and scripts, written by the traffic system: on a crossing's road, or
  // stepping onto it; and how far it has stepped off its way from the bus.
  bool crossing = false;
  float steppedBack = 0.0f;
};

} // namespace engine
